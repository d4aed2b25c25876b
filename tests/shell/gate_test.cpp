// The parental gate: the sums it draws, the hold on the right number, early releases, and the
// actions behind it (the contact e-mail with the device facts, sharing the app).
#include <gtest/gtest.h>

#include <set>

#include "app_scene.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"
#include "presentation/floating_text.h"
#include "shell/parent_gateway_control.h"

namespace {

using game::ParentControlCallType;
using game::ParentGatewayControl;

/// A menu scene with the managers, a map screen and the gate's template on the progress store;
/// the gate is opened through the store's opener, as the menu's buttons do.
struct Gate {
  // Registers and loads the menu scene, then steps one frame. The gate is built in the runtime's
  // template library and not in the scene, so no window exists until Open asks the settings
  // manager for one, and each window is made from this small template.
  Gate() {
    runtime.RegisterScene("Menu01", [](engine::Scene& s) {
      engine::SceneObject& managers = test::AddAppManagers(s);
      test::AddMapScreen(s, {3});
      engine::Scene& library = s.runtime().templates().scene();
      engine::SceneObject& gate = library.CreateObject("ParentGateway");
      engine::SceneObject& box = library.CreateObject("Box", &gate);
      // Has to be created before Equation: it takes index 0 in the box, and the gate expects its
      // text at index 1.
      library.CreateObject("Title", &box);
      library.CreateObject("Equation", &box).AddComponent<engine::Text>();  // child 1 of child 0
      // Seconds a number must be held. The tests build on this value: 0.5 s is an early release
      // and 1.1 s is a pass.
      gate.AddComponent<ParentGatewayControl>().requiredHoldTime = 1;
      managers.GetComponent<game::SettingsMtg>()->parentGatewayMenuPrefab = &gate;
    });
    runtime.LoadSceneNow("Menu01");
    runner.Step(1);
  }
  // Opens the gate for the map screen's object and steps a frame before handing out the component.
  // The reference belongs to the window just made, not to the template, and is dead once a passed
  // gate has been destroyed.
  ParentGatewayControl& Open(ParentControlCallType type) {
    game::SettingsMtg& settings = *game::SettingsMtg::instance;
    settings.OpenParentGatewayMenuFor(&runtime.FindObjectOfType<game::MapMtg>()->object(), type);
    runner.Step(1);
    return *settings.parentGatewayMenu->GetComponent<ParentGatewayControl>();
  }
  std::string Shown(ParentGatewayControl& gate) { return gate.equation->GetComponent<engine::Text>()->text; }

  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
};

TEST(ParentalGate, EverySumHasAResultFromOneToNine) {
  engine::InMemoryServices services;
  Gate g;
  ParentGatewayControl& gate = g.Open(ParentControlCallType::Settings_Contact);
  std::set<int> results;
  bool sawAddition = false, sawSubtraction = false, sawZero = false;
  // Enough draws for all nine results, both operations and a zero as second number to turn up.
  for (int i = 0; i < 2000; ++i) {
    gate.generateNewQuery();
    results.insert(gate.resultNumber);
    (gate.operation == 1 ? sawAddition : sawSubtraction) = true;
    sawZero |= gate.secondNumber == 0;
    const char* op = gate.operation == 1 ? "+" : "-";
    // Operation 1 is shown as a plus and the other one as a minus, with two spaces around each
    // sign: 7 and 2 with operation 1 must read "7  +  2  =  ?".
    ASSERT_EQ(g.Shown(gate), std::to_string(gate.firstNumber) + "  " + op + "  " +
                                 std::to_string(gate.secondNumber) + "  =  ?");
  }
  // Comparing whole sets checks both directions: no result lies outside 1 to 9, and none of the
  // nine is missing.
  EXPECT_EQ(results, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(sawAddition && sawSubtraction && sawZero);
  EXPECT_EQ(services.analytics.events().back().name, "ParentGatewayControl");
}

TEST(ParentalGate, HoldingTheResultPassesAndAnEarlyReleaseOrAWrongNumberDoesNot) {
  engine::InMemoryServices services;
  Gate g;
  ParentGatewayControl& gate = g.Open(ParentControlCallType::Settings_Contact);
  // A Ref and not a plain reference, because the test looks at the window after it has been
  // destroyed, and a Ref then tests false.
  const engine::Ref<engine::SceneObject> window = &gate.object();

  // Released half-way: a new sum, and nothing opened.
  gate.onPress(gate.resultNumber);
  g.runner.RunSeconds(0.5f);
  const std::string before = g.Shown(gate);
  gate.onRelease(gate.resultNumber);
  EXPECT_NE(g.Shown(gate), before);  // the runtime's random numbers are seeded: always the same sums
  g.runner.Step(1);
  EXPECT_EQ(gate.duration, 0.0f);

  // A wrong number drops the hold on the next frame and keeps the sum; its release draws anew.
  const int wrong = gate.resultNumber == 9 ? 1 : gate.resultNumber + 1;
  gate.onPress(wrong);
  g.runner.Step(1);
  EXPECT_FALSE(gate.isPressed);
  // The released number differs from the pressed one on purpose: the gate must forget the press,
  // back to -1, whichever button reports the release.
  gate.onRelease(wrong + 1);
  EXPECT_EQ(gate.pressedNumber, -1) << "another button than the one pressed";
  EXPECT_TRUE(services.os.openedUrls().empty());

  gate.onPress(gate.resultNumber);
  // The hold of 1 s is complete within this time, so the mail link has been opened and the window
  // switched off, but the window still exists. The second run of 1.1 s covers its delayed removal.
  g.runner.RunSeconds(1.1f);
  ASSERT_EQ(services.os.openedUrls().size(), 1u);
  EXPECT_FALSE(window->activeSelf()) << "a passed gate closes at once";
  g.runner.RunSeconds(1.1f);
  EXPECT_FALSE(window) << "and is gone a second later";
}

TEST(ParentalGate, TheContactMailCarriesTheDeviceFactsEncoded) {
  engine::InMemoryServices services;
  engine::DeviceInfo device;
  // The values contain spaces, and the expected lines add brackets and colons, so each fact also
  // shows whether it was encoded.
  device.model = "Tab 8";
  device.operatingSystem = "Android 13";
  device.systemMemoryMb = 4096;
  device.graphicsDeviceName = "Mali";
  device.graphicsDeviceVersion = "ES 3.2";
  device.graphicsMemoryMb = 512;
  device.screenWidth = 1080;
  device.screenHeight = 1920;
  device.screenDpi = 320.5f;
  services.os.SetDevice(device);
  const std::string url = ParentGatewayControl::EmailUrl();
  // Finding the text at position 0 with a search that starts there is a test for a prefix.
  EXPECT_EQ(url.rfind("mailto:", 0), 0u);
  // In the encoded text %20 is a space, %0A a line break and %3A a colon. The match ends just
  // before the version number, so a new app version does not break the test.
  EXPECT_NE(url.find("?subject=Zibbet%20-%20Inquiry&body=Please%20Enter%20your%20message%20here%0A%0A%0A%0A"
                     "________App%20Version%3A%20"),
            std::string::npos)
      << url;
  for (const char* line : {"%0ADevice%20Model%3A%20Tab%208%0A", "%0AOS%20Version%3A%20Android%2013%0A",
                           "%0ASystem%20Memory%3A%204096%0A", "%0AGraphic%20Device%3A%20Mali%20%28ES%203.2%29%0A",
                           "%0AGraphic%20Memory%3A%20512%0A", "%0AScreen%20Size%3A%201080%20x%201920%0A",
                           "%0AScreen%20Pixel%20Density%20dpi%3A%20320.5"})
    EXPECT_NE(url.find(line), std::string::npos) << line << " in " << url;
  // A space has to become %20 and not a plus sign, and a plus in the text has to become %2B, or
  // the two could not be told apart: "a+b c" gives "a%2Bb%20c".
  EXPECT_EQ(url.find('+'), std::string::npos);
  EXPECT_EQ(url.find(' '), std::string::npos);
  EXPECT_EQ(ParentGatewayControl::MyEscapeURL("a+b c"), "a%2Bb%20c");
}

// Each row pairs an installer, which decides the link that is shared, with a result of the share
// sheet, which decides whether a floating note appears. An empty installer name gets the store
// page like a Play install.
TEST(ParentalGate, SharingOffersTheStorePageOrTheWebShopAndSaysWhenNoShareSheetTookIt) {
  const struct {
    const char* installer;
    engine::ShareResult result;
    const char* sharedHost;
    bool note;
  } cases[] = {{"com.android.vending", engine::ShareResult::Shared, "play.google.com", false},
               {"com.amazon.venezia", engine::ShareResult::Shared, "/shop", false},
               {"", engine::ShareResult::CopiedToClipboard, "play.google.com", true},
               {"", engine::ShareResult::Failed, "play.google.com", true}};
  for (const auto& c : cases) {
    // Services and runtime are made anew for each case, so exactly one share is expected and a
    // note from an earlier case cannot be found.
    engine::InMemoryServices services;
    services.os.SetInstallerName(c.installer);
    services.os.SetShareResult(c.result);
    Gate g;
    ParentGatewayControl& gate = g.Open(ParentControlCallType::MainMenu_Share);
    gate.onPress(gate.resultNumber);
    g.runner.RunSeconds(1.1f);
    ASSERT_EQ(services.os.shares().size(), 1u) << c.installer;
    EXPECT_EQ(services.os.shares()[0].subject, "Zibbet");
    EXPECT_NE(services.os.shares()[0].text.find(c.sharedHost), std::string::npos) << c.installer;
    EXPECT_EQ(g.runtime.FindObjectOfType<game::FloatingText>() != nullptr, c.note) << c.installer;
  }
}

TEST(ParentalGate, RatingOpensTheStorePageExceptForAmazonInstallsAndIsRememberedEitherWay) {
  for (const char* installer : {"com.android.vending", "com.amazon.venezia"}) {
    engine::InMemoryServices services;
    services.os.SetInstallerName(installer);
    Gate g;
    ParentGatewayControl& gate = g.Open(ParentControlCallType::Settings_Rate);
    gate.onPress(gate.resultNumber);
    g.runner.RunSeconds(2.1f);
    // Worked out from the installer name, so the same loop body serves both cases: an Amazon
    // install opens no page, the other one opens one.
    const bool amazon = std::string(installer).find("amazon") != std::string::npos;
    EXPECT_EQ(services.os.openedUrls().size(), amazon ? 0u : 1u) << installer;
    // The default of 0 is returned if nothing was saved, so reading 1 proves that the status was
    // written even when no page was opened.
    EXPECT_EQ(services.saveStore.LoadInt(game::SettingsMtg::RATE_STATUS, 0), 1) << installer;
    bool reported = false;
    // Searches the whole list, since the test does not require this event to be the last one.
    for (const auto& e : services.analytics.events()) reported |= e.name == "RunRateApp";
    EXPECT_TRUE(reported) << installer;
  }
}

TEST(ParentalGate, AGateWithoutAnActionStaysOpen) {
  engine::InMemoryServices services;
  Gate g;
  ParentGatewayControl& gate = g.Open(ParentControlCallType::None);
  gate.onPress(gate.resultNumber);
  // Longer than the hold of 1 s, so the right answer has been held long enough and only the
  // missing action keeps the window open. The gate reference stays valid for the same reason.
  g.runner.RunSeconds(1.5f);
  EXPECT_TRUE(gate.object().activeInHierarchy());
}

}  // namespace
