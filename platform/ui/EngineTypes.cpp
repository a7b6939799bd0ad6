#include "platform/ui/EngineTypes.h"

#include <nlohmann/json.hpp>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ReachIntoBars.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TransformTween.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WidgetPasses.h"

namespace eng {
namespace {

std::optional<std::string> readPadding(Padding& p, const Json& j) {
    if (j.is_number()) {
        float v = j.get<float>();
        p = {v, v, v, v};
        return std::nullopt;
    }
    if (!j.is_array() || j.size() != 4) return "expected a number or [left, top, right, bottom]";
    for (const auto& v : j) {
        if (!v.is_number()) return "expected a number or [left, top, right, bottom]";
    }
    p = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return std::nullopt;
}

Json writePadding(const Padding& p) {
    return Json::array({p.left, p.top, p.right, p.bottom});
}

template <class T>
void addLayoutGroupBase(TypeBuilder<T>& b) {
    b.custom(
         "padding",
         [](T& g, const Json& j, const NodeResolver&) { return readPadding(g.padding, j); },
         [](const T& g) { return writePadding(g.padding); })
        .template enumProperty<Alignment>("childAlignment", &T::childAlignment, alignmentNames());
}

template <class T>
void addLinearLayout(std::string name) {
    auto b = TypeRegistry::global().add<T>(std::move(name));
    addLayoutGroupBase(b);
    b.property("spacing", &T::spacing).property("controlCrossSize", &T::controlCrossSize);
}

std::optional<std::string> readClips(std::vector<AnimationClip>& clips, const Json& j) {
    if (!j.is_array()) return "expected a list of clips";
    std::vector<AnimationClip> out;
    for (const auto& c : j) {
        AnimationClip clip;
        if (auto err = AnimationClip::fromJson(c, clip)) return err;
        out.push_back(std::move(clip));
    }
    clips = std::move(out);
    return std::nullopt;
}

std::optional<std::string> readTransitions(std::vector<Animator::Transition>& out, const Json& j) {
    if (!j.is_array()) return "expected a list of transitions";
    std::vector<Animator::Transition> list;
    for (const auto& t : j) {
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
            return "a transition is {\"from\", \"to\", \"flag\", \"value\"}";
        }
        Animator::Transition tr;
        tr.to = t["to"].get<std::string>();
        tr.from = "*";
        tr.value = true;
        for (const auto& [key, value] : t.items()) {
            std::optional<std::string> err;
            if (key == "from") {
                err = PropertyCodec<std::string>::read(value, tr.from);
            } else if (key == "flag") {
                err = PropertyCodec<std::string>::read(value, tr.flag);
            } else if (key == "value") {
                err = PropertyCodec<bool>::read(value, tr.value);
            } else if (key != "to") {
                err = "unknown transition field";
            }
            if (err) return "transition to " + tr.to + ": " + key + ": " + *err;
        }
        list.push_back(std::move(tr));
    }
    out = std::move(list);
    return std::nullopt;
}

std::optional<std::string> readBindings(Button& b, const Json& j, const NodeResolver& resolve) {
    if (!j.is_array()) return "expected a list of {\"component\", \"method\", \"arg\", \"node\"}";
    std::vector<Button::Binding> list;
    for (const auto& item : j) {
        if (!item.is_object() || !item.contains("component") || !item.contains("method") ||
            !item["component"].is_string() || !item["method"].is_string()) {
            return "each binding needs \"component\" and \"method\"";
        }
        Button::Binding binding;
        binding.component = item["component"].get<std::string>();
        binding.method = item["method"].get<std::string>();
        const TypeInfo* type = TypeRegistry::global().find(binding.component);
        if (!type) return "no component type " + binding.component;
        if (!type->findMethod(binding.method)) {
            return binding.component + " has no method " + binding.method;
        }
        if (item.contains("arg")) {
            const Json& arg = item["arg"];
            binding.argument = arg.is_string() ? arg.get<std::string>() : arg.dump();
        }
        if (item.contains("node")) {
            if (!item["node"].is_string()) return "\"node\" is a path";
            Node* target = resolve(item["node"].get<std::string>());
            if (!target) return "no node at " + item["node"].get<std::string>();
            binding.target = target->handle();
        }
        list.push_back(std::move(binding));
    }
    b.onTap = std::move(list);
    return std::nullopt;
}

Json writeBindings(const Button& b) {
    Json out = Json::array();
    for (const auto& binding : b.onTap) {
        out.push_back({{"component", binding.component}, {"method", binding.method}});
    }
    return out;
}

}  // namespace

void registerEngineTypes() {
    WidgetLayer::install(&WidgetPasses::create);
    auto& r = TypeRegistry::global();
    r.add<Canvas>("Canvas")
        .property("referenceResolution", &Canvas::referenceResolution)
        .property("sortOrder", &Canvas::sortOrder);
    r.add<SafeArea>("SafeArea");
    r.add<Image>("Image")
        .property("sprite", &Image::sprite)
        .property("color", &Image::color)
        .enumProperty<Image::Fill>("fill", &Image::fill,
                                   {{"none", Image::Fill::None},
                                    {"radial", Image::Fill::Radial},
                                    {"horizontal", Image::Fill::Horizontal},
                                    {"vertical", Image::Fill::Vertical}})
        .property("fillAmount", &Image::fillAmount)
        .property("fillClockwise", &Image::fillClockwise)
        .property("preserveAspect", &Image::preserveAspect)
        .property("cornerRadius", &Image::cornerRadius)
        .property("outlineWidth", &Image::outlineWidth)
        .property("outlineColor", &Image::outlineColor)
        .property("verticalGradient", &Image::verticalGradient)
        .property("bottomColor", &Image::bottomColor)
        .property("raycastTarget", &Image::raycastTarget)
        .method("SetNativeSize", &Image::setNativeSize);
    r.add<Text>("Text")
        .property("text", &Text::text)
        .property("font", &Text::font)
        .property("fontSize", &Text::fontSize)
        .property("color", &Text::color)
        .enumProperty<Alignment>("alignment", &Text::alignment, alignmentNames())
        .property("wrap", &Text::wrap)
        .property("lineSpacing", &Text::lineSpacing)
        .property("bestFit", &Text::bestFit)
        .property("minFontSize", &Text::minFontSize)
        .property("raycastTarget", &Text::raycastTarget);
    r.add<Button>("Button")
        .property("interactable", &Button::interactable)
        .property("disabledTint", &Button::disabledTint)
        .property("pressedScale", &Button::pressedScale)
        .property("principal", &Button::principal)
        .custom("onTap", readBindings, writeBindings)
        .method("Tap", &Button::tap);
    r.add<Slider>("Slider")
        .property("value", &Slider::value)
        .property("track", &Slider::track)
        .property("fill", &Slider::fill)
        .property("knob", &Slider::knob);
    addLinearLayout<VerticalLayoutGroup>("VerticalLayoutGroup");
    addLinearLayout<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    {
        auto b = r.add<GridLayoutGroup>("GridLayoutGroup");
        addLayoutGroupBase(b);
        b.property("cellSize", &GridLayoutGroup::cellSize)
            .property("spacing", &GridLayoutGroup::spacing)
            .enumProperty<GridLayoutGroup::Constraint>(
                "constraint", &GridLayoutGroup::constraint,
                {{"flexible", GridLayoutGroup::Constraint::Flexible},
                 {"columns", GridLayoutGroup::Constraint::FixedColumns},
                 {"rows", GridLayoutGroup::Constraint::FixedRows}})
            .property("constraintCount", &GridLayoutGroup::constraintCount);
    }
    r.add<LayoutElement>("LayoutElement")
        .property("preferredWidth", &LayoutElement::preferredWidth)
        .property("preferredHeight", &LayoutElement::preferredHeight)
        .property("ignoreLayout", &LayoutElement::ignoreLayout);
    r.add<ContentSizeFitter>("ContentSizeFitter")
        .property("fitWidth", &ContentSizeFitter::fitWidth)
        .property("fitHeight", &ContentSizeFitter::fitHeight);
    r.add<RectMask>("RectMask");
    r.add<ReachIntoBars>("ReachIntoBars");
    r.add<ScrollView>("ScrollView")
        .property("content", &ScrollView::content)
        .property("viewport", &ScrollView::viewport)
        .property("horizontal", &ScrollView::horizontal)
        .property("vertical", &ScrollView::vertical)
        .readable("normalizedPosition", &ScrollView::normalizedPosition);
    r.add<Animator>("Animator")
        .custom(
            "clips",
            [](Animator& a, const Json& j, const NodeResolver&) { return readClips(a.clips, j); },
            [](const Animator& a) {
                Json out = Json::array();
                for (const auto& c : a.clips) out.push_back(c.toJson());
                return out;
            })
        .custom(
            "transitions",
            [](Animator& a, const Json& j, const NodeResolver&) {
                return readTransitions(a.transitions, j);
            },
            [](const Animator& a) { return Json(a.transitions.size()); })
        .property("entryClip", &Animator::entryClip)
        .property("speed", &Animator::speed)
        .readable("clip", &Animator::currentClip)
        .readable("flags", [](const Animator& a) {
            Json out = Json::object();
            for (const auto& [k, v] : a.flags()) out[k] = v;
            return out;
        });
    r.add<AnimationPlayer>("AnimationPlayer")
        .custom(
            "clip",
            [](AnimationPlayer& p, const Json& j, const NodeResolver&) {
                return AnimationClip::fromJson(j, p.clip);
            },
            [](const AnimationPlayer& p) { return p.clip.toJson(); })
        .property("playOnWake", &AnimationPlayer::playOnWake)
        .readable("playing", &AnimationPlayer::playing)
        .method("Play", &AnimationPlayer::play);
    r.add<TransformTween>("TransformTween")
        .property("from", &TransformTween::from)
        .property("to", &TransformTween::to)
        .property("duration", &TransformTween::duration)
        .property("delay", &TransformTween::delay)
        .property("playOnStart", &TransformTween::playOnStart)
        .property("onComplete", &TransformTween::onComplete)
        .method("Play", &TransformTween::play);
}

}  // namespace eng
