#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/desktop_os.h"
#include "engine/services/linux_device_info.h"
#include "engine/services/recording_os.h"
#include "engine/services/url.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(UrlCheck, OnlyHttpsAndMailtoAreOpened) {
  const char* allowed[] = {
      "https://example.com",
      "HTTPS://example.com/path?q=1#top",
      "https://example.com/?q=$(touch${IFS}x);echo${IFS}`id`|cat",  // harmless without a shell
      "mailto:help@example.com?subject=Robot%20-%20Question&body=Hi",
      "MailTo:help@example.com",
  };
  const char* refused[] = {
      "http://example.com",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "-https://example.com",
      "--help",
      "-",
      "",
      "example.com",
      "https:",
      "https://",
      "https:///path-without-host",
      "https:example.com",
      "mailto",
      "ftp://example.com",
      "data:text/html,<b>hi</b>",
      " https://example.com",
      "https://exa mple.com",
      "https://example.com\n--new-window",
      "xhttps://example.com",
  };
  for (const char* url : allowed) EXPECT_TRUE(IsOpenableUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

TEST(UrlFormEncode, EncodesLikeAWebForm) {
  struct Case {
    std::string text;
    const char* encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"Robot - Question", "Robot+-+Question"},
      {"a+b", "a%2Bb"},  // a literal plus stays distinguishable from a space
      {"Screen Size: 1080 x 1920\n", "Screen+Size%3A+1080+x+1920%0A"},
      {"&=?/:#%@!*'()", "%26%3D%3F%2F%3A%23%25%40%21%2A%27%28%29"},
      {"\xC3\xA4", "%C3%A4"},                // ä
      {"\xE2\x82\xAC", "%E2%82%AC"},         // €
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},  // an emoji: four bytes
      {std::string("\0\x7F", 2), "%00%7F"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlFormEncode(c.text), c.encoded) << c.text;
}

TEST(RecordingOs, RefusedUrlsAreReportedAndNeverReachTheSystem) {
  RecordingOs os;
  ScopedLogCapture log;
  EXPECT_FALSE(os.OpenUrl("javascript:alert(1)"));
  EXPECT_FALSE(os.OpenUrl("-x"));
  EXPECT_TRUE(os.OpenUrl("https://example.com/robot"));
  os.SetLaunchSucceeds(false);
  EXPECT_FALSE(os.OpenUrl("mailto:help@example.com"));

  EXPECT_EQ(os.openedUrls(), (std::vector<std::string>{"https://example.com/robot", "mailto:help@example.com"}));
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("javascript:alert(1)"), std::string::npos);
}

TEST(Os, QuitVersionInstallerAndDeviceFacts) {
  RecordingOs os;
  int handlerCalls = 0;
  os.SetQuitHandler([&] { ++handlerCalls; });
  EXPECT_FALSE(os.QuitRequested());
  os.Quit();
  EXPECT_TRUE(os.QuitRequested());
  EXPECT_EQ(handlerCalls, 1);

  EXPECT_FALSE(Os::AppVersion().empty());
  EXPECT_EQ(Os::AppVersion().find_first_not_of("0123456789."), std::string_view::npos) << Os::AppVersion();
  EXPECT_EQ(os.InstallerName(), "");
  os.SetInstallerName("com.amazon.store");
  EXPECT_EQ(os.InstallerName(), "com.amazon.store");

  os.SetScreen(1080, 1920, 420.5f);
  os.SetGraphicsDevice("llvmpipe", "OpenGL ES 3.2 Mesa", 256);
  const DeviceInfo& device = os.Device();
  EXPECT_EQ(device.screenWidth, 1080);
  EXPECT_EQ(device.screenHeight, 1920);
  EXPECT_FLOAT_EQ(device.screenDpi, 420.5f);
  EXPECT_EQ(device.graphicsDeviceName, "llvmpipe");
  EXPECT_EQ(device.graphicsDeviceVersion, "OpenGL ES 3.2 Mesa");
  EXPECT_EQ(device.graphicsMemoryMb, 256);
}

// A stand-in for xdg-open that writes down the arguments it got.
std::string MakeFakeLauncher(const TempDir& dir, const std::string& out) {
  const std::string path = dir.File("fake-xdg-open");
  WriteText(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + ".part' && mv '" + out + ".part' '" + out +
                      "'\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

bool WaitForFile(const std::string& path) {
  // Generous: only a hung launcher runs into it; a correct run is done in milliseconds.
  for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(path);
}

TEST(DesktopOs, PassesTheUrlAsOneArgumentWithoutAShell) {
  TempDir dir;
  const std::string out = dir.File("args.txt");
  const std::string pwned = dir.File("pwned");
  DesktopOs os(MakeFakeLauncher(dir, out));
  // Each part would create the file if a shell ever read the URL.
  const std::string url =
      "https://example.com/?a=$(touch${IFS}" + pwned + ")&b=`touch${IFS}" + pwned + "`;touch${IFS}" + pwned;

  ASSERT_TRUE(os.OpenUrl(url));
  ASSERT_TRUE(WaitForFile(out));
  EXPECT_EQ(ReadText(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST(DesktopOs, AMissingLauncherIsReported) {
  DesktopOs os("robot-coder-no-such-launcher");
  ScopedLogCapture log;
  EXPECT_FALSE(os.OpenUrl("https://example.com"));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("robot-coder-no-such-launcher"), std::string::npos);
}

TEST(DesktopOs, ReadsTheMachinesFacts) {
  DesktopOs os;
  EXPECT_EQ(os.PlatformName(), "Linux");
  EXPECT_NE(os.Device().operatingSystem.find("Linux"), std::string::npos) << os.Device().operatingSystem;
  EXPECT_GT(os.Device().systemMemoryMb, 0);
  EXPECT_FALSE(os.Device().model.empty());
}

TEST(LinuxDeviceInfo, ParsesMeminfoAndOsRelease) {
  EXPECT_EQ(ParseMemTotalMb("MemFree:  1000 kB\nMemTotal:       16314020 kB\nSwapTotal: 0 kB\n"), 15931);
  EXPECT_EQ(ParseMemTotalMb("MemFree: 1000 kB\n"), std::nullopt);
  EXPECT_EQ(ParseMemTotalMb("MemTotal: lots\n"), std::nullopt);
  EXPECT_EQ(ParseOsPrettyName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(ParseOsPrettyName("PRETTY_NAME=Plain\n"), "Plain");
  EXPECT_EQ(ParseOsPrettyName("NAME=x\n"), std::nullopt);
}

}  // namespace
}  // namespace engine
