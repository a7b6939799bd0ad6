#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineHarness.h"
#include "TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

// An engine with one canvas and buttons placed on it whose taps ping a Probe on their node
// (noted in the journal), for the pointer and the key tests alike.
class ButtonCanvas : public testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes();
        journal().clear();
        canvas = h.engine().createNode("Canvas");
        canvas->addComponent<eng::Canvas>();
    }

    eng::Node* button(const std::string& name, eng::Rect r, eng::Node* parent = nullptr) {
        eng::Node* n = h.engine().createNode(name, parent ? parent : canvas);
        n->rect.anchorMin = n->rect.anchorMax = {0, 0};
        n->rect.pivot = {0, 0};
        n->rect.anchoredPosition = {r.x, r.y};
        n->rect.sizeDelta = {r.w, r.h};
        n->addComponent<eng::Image>();
        n->addComponent<Probe>();
        n->addComponent<eng::Button>()->onTap.push_back({"Probe", "Ping", "", {}});
        return n;
    }

    int pings(const std::string& name) {
        return static_cast<int>(std::count(journal().begin(), journal().end(), name + ":ping"));
    }

    TempDir dir;
    EngineHarness h{dir.path()};
    eng::Node* canvas = nullptr;
};
