#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineHarness.h"
#include "platform/core/Node.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Animator.h"

namespace {

using eng::AnimationClip;
using eng::Node;

AnimationClip clip(const char* json) {
    AnimationClip c;
    auto error = AnimationClip::fromJson(eng::Json::parse(json), c);
    EXPECT_FALSE(error) << *error;
    return c;
}

// A popup's opening, a notification that slides in, stays and slides out before it removes
// itself, and a looping pulse; each as it stands a moment after it began.
TEST(ReducedMotion, ClipsRestInsteadOfMovingAndOpeningsAreDoneAtOnce) {
    const char* opening =
        R"({"name": "k", "duration": 0.25, "tracks": {"scale": [[0, 0.85], [0.25, 1]],
                              "alpha": [[0, 0], [0.12, 1]]}})";
    const char* notice = R"({"name": "k", "duration": 3.6, "event": "Destruir", "tracks": {
                             "y": [[0, -260], [0.3, 0], [3.3, 0], [3.6, -260]],
                             "alpha": [[0, 0], [0.2, 1], [3.4, 1], [3.6, 0]]}})";
    const char* pulse = R"({"name": "k", "duration": 0.8, "loop": true, "tracks":
                            {"scale": [[0, 1], [0.4, 1.2], [0.8, 1]]}})";
    struct Case {
        const char* what;
        const char* clip;
        bool reduced;
        int frames;  // of 1/60 s after it began
        float y, scale, alpha;
        bool opening;
    };
    const Case cases[]{
        {"an opening moves", opening, false, 3, 0, 0.88f, 0.42f, true},
        {"an opening is done at once", opening, true, 0, 0, 1, 1, false},
        {"a notice slides in", notice, false, 9, -130, 1, 0.75f, true},
        {"a notice rests where it stays and keeps its fade", notice, true, 6, 0, 1, 0.5f, true},
        {"a pulse swells", pulse, false, 24, 0, 1.2f, 1, false},
        {"a pulse holds still", pulse, true, 24, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineHarness h;
        h.engine().setReducedMotion(c.reduced);
        Node* n = h.engine().createNode("Animado");
        AnimationClip k = clip(c.clip);
        bool opening = false;
        if (k.loop) {
            auto* animator = n->addComponent<eng::Animator>();
            animator->clips = {k};
            animator->onWake();
            h.frames(c.frames);
            opening = animator->opening();
        } else {
            auto* player = n->addComponent<eng::AnimationPlayer>();
            player->clip = k;
            player->playOnWake = true;
            player->onWake();
            h.frames(c.frames);
            opening = player->opening();
        }
        EXPECT_NEAR(n->rect.anchoredPosition.y, c.y, 1);
        EXPECT_NEAR(n->rect.scale.x, c.scale, 0.01);
        EXPECT_NEAR(n->opacity, c.alpha, 0.01);
        EXPECT_EQ(opening, c.opening);
    }
}

}  // namespace
