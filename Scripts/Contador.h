#pragma once

// Counters of the profile and of its records grow through here: they stop at the largest
// int instead of overflowing (a hand-edited profile can start them anywhere).
class Contador {
  public:
    static void Sumar(int& contador, int cantidad = 1);
};
