#include "app/Monkey.h"

#include <iterator>

#include "app/NodeSight.h"
#include "platform/base/DateTimeSource.h"
#include "platform/core/Engine.h"
#include "platform/core/ReferenceResolution.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace {

using eng::InputEvent;
using Kind = InputEvent::Kind;

constexpr const char* kKeys[] = {"Escape", "Return", "Space", "Backspace", "a", "1"};

}  // namespace

int Monkey::run(int events) {
    int done = 0;
    while (done < events && next()) ++done;
    return done;
}

int Monkey::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

eng::Vec2 Monkey::randomPoint() {
    // A little past the edges too: a finger slides off the screen.
    const eng::Vec2 screen = eng::kReferenceResolution;
    return {static_cast<float>(uniform(-20, static_cast<int>(screen.x) + 20)),
            static_cast<float>(uniform(-20, static_cast<int>(screen.y) + 20))};
}

bool Monkey::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!step_({})) return false;
    }
    return true;
}

bool Monkey::next() {
    int roll = uniform(0, 99);
    if (roll < 35) return tapButton();
    if (roll < 47) return tapAt(randomPoint());
    if (roll < 55) return drag();
    if (roll < 60) return step_({InputEvent::make(Kind::Back)});
    if (roll < 63)
        return step_({InputEvent::make(Kind::Key, {}, kKeys[uniform(0, std::size(kKeys) - 1)])});
    if (roll < 66)
        return step_({InputEvent::make(uniform(0, 1) ? Kind::FocusLost : Kind::FocusGained)});
    if (roll < 69)
        return step_({InputEvent::make(uniform(0, 1) ? Kind::Background : Kind::Foreground)});
    if (roll < 73) {
        // From an hour back (the player sets the phone's clock back) to three days on.
        engine_.dateTime().advance(uniform(-3600, 3 * 24 * 3600));
        return step_({});
    }
    return frames(uniform(1, 120));
}

bool Monkey::tapButton() {
    engine_.updateLayout();
    std::vector<eng::Vec2> targets;
    for (eng::Button* button : engine_.findComponents<eng::Button>()) {
        const eng::Node& node = button->node();
        eng::Node* hit = nullptr;
        if (NodeSight::hiddenReason(engine_, node).empty() &&
            NodeSight::pressLandsOn(engine_, node, hit)) {
            targets.push_back(eng::Canvas::inputPositionOf(engine_, node));
        }
    }
    if (targets.empty()) return tapAt(randomPoint());
    auto pick = static_cast<std::size_t>(uniform(0, static_cast<int>(targets.size()) - 1));
    return tapAt(targets[pick]);
}

bool Monkey::tapAt(eng::Vec2 p) {
    return step_({InputEvent::make(Kind::PointerDown, p), InputEvent::make(Kind::PointerUp, p)});
}

bool Monkey::drag() {
    eng::Vec2 from = randomPoint();
    eng::Vec2 to = randomPoint();
    int steps = uniform(2, 10);
    if (!step_({InputEvent::make(Kind::PointerDown, from)})) return false;
    for (int i = 1; i <= steps; ++i) {
        eng::Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        std::vector<InputEvent> events{InputEvent::make(Kind::PointerMove, p)};
        if (i == steps) events.push_back(InputEvent::make(Kind::PointerUp, p));
        if (!step_(std::move(events))) return false;
    }
    return true;
}
