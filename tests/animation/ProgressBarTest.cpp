/*
 * Checks a progress bar that passes one fill value on to a filled image and, as a rounded
 * percentage, to a label. The fixture builds both parts and Add attaches the bar, with or without
 * links to them. The first frame applies the starting fill, and later writes through SetFillAmount
 * show at once, without a frame in between.
 */
#include "animation/ProgressBar.h"

#include "engine/culture/Culture.h"
#include "tests/engine/ui/UIScene.h"

using namespace Engine;
using Tolvane::UI::ProgressBar;

namespace {

// A bar: a filled image with a percentage label as its child.
class Bars : public TestSupport::UIScene {
protected:
    Bars() {
        // How a percentage is written depends on the culture, for example whether a space precedes
        // the sign, so it is fixed here. The destructor undoes it for the tests that follow.
        Culture::SetCurrent("en-US");
        image = AddImage("Bar", {0, 0}, {600, 60});
        image->SetType(UI::ImageType::Filled);
        label = Element("Percent", {0, 0}, {200, 60}, image->GetSceneObject())->AddComponent<UI::Text>();
    }
    ~Bars() override { Culture::UseEnvironment(); }
    ProgressBar* Add(bool linked, float fill) {
        Runtime::BuildScope scope(rt);
        auto* bar = image->GetSceneObject()->AddComponent<ProgressBar>();
        if (linked) {
            bar->image = image;
            bar->text = label;
        }
        bar->fill = fill;
        return bar;
    }

    UI::Image* image = nullptr;
    UI::Text* label = nullptr;
};

} // namespace

TEST_F(Bars, WritingTheFillShowsItOnTheImageAndAsAWholePercentage) {
    ProgressBar* bar = Add(true, 0.0f);
    Frame();
    struct Case {
        float value;
        const char* shown;
    };
    // 0.125 is exactly 12.5 percent and shows that halves round up to 13; rounding to even would
    // give 12.
    for (const Case& c : {Case{0.456f, "46%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"}, Case{0.125f, "13%"}}) {
        bar->SetFillAmount(c.value);
        EXPECT_EQ(bar->fillAmount(), c.value);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.value);
        EXPECT_EQ(label->GetText(), c.shown) << c.value;
    }
}

TEST_F(Bars, ItsFirstFrameShowsTheSceneValueOnTheLinkedParts) {
    Add(true, 0.25f);
    EXPECT_EQ(label->GetText(), "");
    Frame();
    EXPECT_EQ(label->GetText(), "25%");
    EXPECT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(Bars, UnlinkedPartsAreFoundOnTheFirstFrameAndShowFromTheNextWrite) {
    ProgressBar* bar = Add(false, 0.25f);
    Frame();
    EXPECT_EQ(bar->image.Get(), image);
    EXPECT_EQ(bar->text.Get(), label);
    EXPECT_EQ(label->GetText(), "") << "found after the first value was applied";
    // The starting 0.25 never reaches the image, which keeps its full fill until the next write.
    EXPECT_EQ(image->FillAmount(), 1.0f);
    bar->SetFillAmount(0.5f);
    EXPECT_EQ(label->GetText(), "50%");
    EXPECT_EQ(image->FillAmount(), 0.5f);
}
