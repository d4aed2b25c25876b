/*
 * Runs a press-and-hold arithmetic question. Activation draws a sum, the button callbacks only
 * record which number is down, and the frame update times the hold against the stored result. A
 * completed hold branches on the call type, so that type has to be set before the hold ends. Mail
 * and sharing go to the operating system from here, while rating and the coffee window are passed
 * on to the settings object.
 */
#include "shell/parent_gateway_control.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/os.h"
#include "engine/services/services.h"
#include "engine/services/url.h"
#include "engine/ui/text.h"
#include "progress/app_links.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"

namespace game {

void ParentGatewayControl::OnCreate() {
  // Resolved before the first activation draws a sum, so that the first sum is shown too.
  if (equation) return;
  if (engine::SceneObject* box = object().GetChild(0)) equation = box->GetChild(1);
}

void ParentGatewayControl::OnActivate() { generateNewQuery(); }

void ParentGatewayControl::OnStart() {
  engine::Services::analytics().CustomEvent("ParentGatewayControl");
  // The negated comparison also reports NaN, which a plain "<= 0" would let through.
  if (!(requiredHoldTime > 0))
    engine::Log::Error("ParentGatewayControl: requiredHoldTime must be greater than 0, got " +
                       engine::FixedDecimals(requiredHoldTime, 6) + "; the gate stays shut");
}

void ParentGatewayControl::generateNewQuery() {
  if (!equation) return;
  engine::Random& random = runtime().random();
  operation = random.Range(0, 2);
  // The upper bounds are exclusive, which keeps every result between 1 and maxNumber - 1. With
  // maxNumber 10 and a first number of 7, an addition draws 0 to 2 and gives 7 to 9.
  firstNumber = random.Range(1, maxNumber);
  const char* op;
  if (operation == 1) {
    secondNumber = random.Range(0, maxNumber - firstNumber);
    resultNumber = firstNumber + secondNumber;
    op = "+";
  } else {
    // The second number stays below the first, so the difference never reaches 0: from 4 it takes
    // 0 to 3 and leaves 4 to 1.
    secondNumber = random.Range(0, firstNumber);
    resultNumber = firstNumber - secondNumber;
    op = "-";
  }
  if (auto* label = equation->GetComponent<engine::Text>())
    label->text = engine::IntegerText(firstNumber) + seperator + op + seperator + engine::IntegerText(secondNumber) +
                  seperator + "=" + seperator + "?";
}

void ParentGatewayControl::onPress(int number) {
  SoundMtg::PlayClick();
  isPressed = true;
  pressedNumber = number;
}

void ParentGatewayControl::onRelease(int number) {
  // Letting go of another button than the one pressed last voids the recorded number.
  if (number != pressedNumber) pressedNumber = -1;
  isPressed = false;
  // Clearing isPressed leaves duration alone until the next OnFrame, so this still compares the
  // time actually held.
  if (duration < requiredHoldTime) generateNewQuery();  // every early release shows a new sum
}

// Only an unbroken hold counts, because any idle frame sets duration back to 0. With the default
// of 2 seconds and frames of 0.5 seconds, the fourth matching frame passes the gate.
void ParentGatewayControl::OnFrame() {
  if (!isPressed) {
    duration = 0;
  } else if (resultNumber == pressedNumber) {
    duration += time().deltaTime;
  } else {
    isPressed = false;  // a wrong number: back to idle, the sum stays
  }
  // Without the first condition a hold time of 0 would pass on an idle frame, since 0 >= 0 holds
  // with no button down.
  if (requiredHoldTime > 0 && duration >= requiredHoldTime) {
    duration = 0;
    closeParentControlAndPerformNextAction();
  }
}

// The window closes after any known action, even when there is no settings object to carry it out.
void ParentGatewayControl::closeParentControlAndPerformNextAction() {
  engine::Analytics& analytics = engine::Services::analytics();
  SettingsMtg* settings = SettingsMtg::instance.get();
  switch (parentControlCallType) {
    case ParentControlCallType::Settings_Rate:
      analytics.CustomEvent("RunRateApp");
      if (settings) settings->RunRateApp();
      break;
    case ParentControlCallType::Settings_Contact:
      SendEmailBody();
      break;
    case ParentControlCallType::MainMenu_Share:
      ShareTextBody();
      break;
    case ParentControlCallType::Lvl_AvailSoon:
      analytics.CustomEvent("OpenBuyCoffeeWindow");
      if (settings) settings->OpenBuyCoffeeWindow();
      break;
    default:
      return;  // no action: the gate stays open
  }
  object().SetActive(false);
  runtime().Destroy(object(), 1);
}

std::string ParentGatewayControl::MyEscapeURL(const std::string& text) {
  std::string encoded = engine::UrlFormEncode(text);
  std::string out;
  out.reserve(encoded.size() + 16);
  for (char c : encoded) {
    // The form encoder writes a space as "+" and a real plus as "%2B", so every "+" found here was
    // a space: "a b+c" becomes "a%20b%2Bc". Mail programs may show a "+" in a mailto URL
    // literally.
    if (c == '+') out += "%20";
    else out += c;
  }
  return out;
}

std::string ParentGatewayControl::EmailUrl() {
  const engine::Os& os = engine::Services::os();
  const engine::DeviceInfo& d = os.Device();
  const std::string subject = MyEscapeURL("Zibbet - Inquiry");
  const std::string body =
      "Please Enter your message here\n\n\n\n________App Version: " + std::string(engine::Os::AppVersion()) +
      "\nDevice Model: " + d.model + "\nOS Version: " + d.operatingSystem +
      "\nSystem Memory: " + engine::IntegerText(d.systemMemoryMb) + "\nGraphic Device: " + d.graphicsDeviceName +
      " (" + d.graphicsDeviceVersion + ")\nGraphic Memory: " + engine::IntegerText(d.graphicsMemoryMb) +
      "\nScreen Size: " + engine::IntegerText(d.screenWidth) + " x " + engine::IntegerText(d.screenHeight) +
      "\nScreen Pixel Density dpi: " + engine::ShortestDecimal(d.screenDpi);
  // Subject and body are escaped separately, before they are joined. An "&" or a line break in a
  // device name would otherwise cut the body short or break the URL.
  return std::string("mailto:") + app_links::kSupportEmail + "?subject=" + subject + "&body=" + MyEscapeURL(body);
}

void ParentGatewayControl::SendEmailBody() { engine::Services::os().OpenUrl(EmailUrl()); }

void ParentGatewayControl::ShareTextBody() {
  engine::Os& os = engine::Services::os();
  const bool amazon = os.InstallerName().find("amazon") != std::string::npos;
  const char* text = amazon ? app_links::kWebShopPage : app_links::kAppStorePage;
  const engine::ShareResult result = os.Share(app_links::kShareSubject, text);
  // Without a share sheet the parent would see nothing happen: say what became of the link.
  SettingsMtg* settings = SettingsMtg::instance.get();
  // The notice is drawn by the settings object, so without one the outcome goes unreported.
  if (!settings || result == engine::ShareResult::Shared) return;
  const bool copied = result == engine::ShareResult::CopiedToClipboard;
  settings->CreateFloatingText(nullptr, copied ? "Link copied to the clipboard" : "Sharing is not available here",
                               {0, 0, 0}, 0, copied ? engine::Color(0.1f, 0.45f, 0.2f) : engine::Color(0.7f, 0.2f, 0.1f),
                               0);
}

}  // namespace game
