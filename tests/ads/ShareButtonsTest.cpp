// The share and rate buttons: the links they open through the engine's link opener, and their click
// listeners across enabling and disabling.

#include "ads/RateUsButton.h"
#include "ads/ShareLinks.h"
#include "ads/TwitterShareButton.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane::ShareLibrary;

namespace {

// Percent-decoding of a query value, to read back what the link carries.
std::string Unescape(const std::string& s) {
    std::string out;
    // A % with two characters after it becomes the byte those hex digits give, so "%26" turns into
    // an ampersand, and the index skips both digits. A % nearer the end is copied unchanged, and a
    // + is not turned into a space. std::stoi throws if no hex digit follows.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Replaces the application info and the process launcher, both shared by the whole program, for
// the length of one test. The launcher only records the argument list and reports 0, so no browser
// is started.
class ShareButtonsTest : public ::testing::Test {
protected:
    ShareButtonsTest() : m_info(Application::Info()) {
        ApplicationInfo info = m_info;
        info.identifier = "com.example.puzzle";
        // The spaces and the ampersand are there for the escaping test: left raw, the ampersand
        // would end the query value.
        info.productName = "Tolvane & Friends Deluxe";
        Application::Configure(info);
        Application::SetProcessLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return 0;
        });
    }
    // The launcher captured this fixture, so it must be cleared before the fixture goes; the saved
    // info is then put back for later tests.
    ~ShareButtonsTest() override {
        Application::SetProcessLauncher({});
        Application::Configure(m_info);
    }

    // Button is added before T, so it already exists on the object when T looks for it to attach
    // its click listener. The object is handed back through the reference, the button as the
    // result.
    template <typename T> Engine::UI::Button* MakeButton(SceneObject*& object) {
        Runtime::BuildScope scope(rt);
        object = rt.CreateObject("Button");
        auto* button = object->AddComponent<Engine::UI::Button>();
        object->AddComponent<T>();
        return button;
    }

    Runtime rt;
    std::vector<std::vector<std::string>> opened; // argv of every started handler

private:
    ApplicationInfo m_info;
};

TEST_F(ShareButtonsTest, EnableDisableEnableLeavesOneClickListener) {
    SceneObject* rateObject = nullptr;
    SceneObject* shareObject = nullptr;
    Engine::UI::Button* rate = MakeButton<RateUsButton>(rateObject);
    Engine::UI::Button* share = MakeButton<TwitterShareButton>(shareObject);
    // The components were enabled once when built, so this enables them a second time. If
    // disabling did not remove the listener, each click would open two links and the total would
    // be 4 instead of 2.
    for (SceneObject* o : {rateObject, shareObject}) {
        o->SetActive(false);
        o->SetActive(true);
    }
    rate->onClick.Invoke();
    share->onClick.Invoke();
    EXPECT_EQ(opened.size(), 2u);
    rateObject->SetActive(false);
    rate->onClick.Invoke();
    EXPECT_EQ(opened.size(), 2u); // disabled: no listener
}

TEST_F(ShareButtonsTest, RateOpensTheStoresSecurePageWhereTheMarketSchemeIsNotOpened) {
    EXPECT_EQ(MarketLink("com.example.puzzle"), "market://details?id=com.example.puzzle/");
    SceneObject* object = nullptr;
    MakeButton<RateUsButton>(object)->onClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    // The handler and the link are separate arguments, so the link reaches the handler in one
    // piece.
    ASSERT_EQ(opened[0].size(), 2u);
    EXPECT_EQ(opened[0][0], "xdg-open");
    EXPECT_EQ(opened[0][1], "https://play.google.com/store/apps/details?id=com.example.puzzle");
}

TEST_F(ShareButtonsTest, ThePostTextArrivesWholeWithSpacesAndAmpersandEscaped) {
    SceneObject* object = nullptr;
    MakeButton<TwitterShareButton>(object)->onClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    const std::string link = opened[0][1];
    const std::string prefix = "https://twitter.com/intent/tweet?text=";
    // rfind with position 0 can match only at the very start, which makes this a starts-with test.
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    const std::string value = link.substr(prefix.size());
    // One query value: nothing in it can end it or start another key.
    EXPECT_EQ(value.find_first_of("&=?# \n"), std::string::npos) << value;
    EXPECT_EQ(Unescape(value), "Download Tolvane & Friends Deluxe Today!\n"
                               "https://play.google.com/store/apps/details?id=com.example.puzzle");
}

} // namespace
