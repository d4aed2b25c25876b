/*
 * Checks how URLs are judged, encoded and handed to the system, and which facts about the device
 * are reported. IsOpenableUrl is tested directly first, then through RecordingOs, which keeps the
 * URLs it would have opened, and at last through DesktopOs, which starts a real process. That
 * process is a small script standing in for the launcher; it reports back through a file, so its
 * test has to wait for that file before looking at anything. The parsers for system files are fed
 * fixed text, while facts of the running machine are checked only loosely.
 */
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
  // Schemes match in any letter case. Characters such as $, ; and ' are allowed because the URL
  // reaches the launcher as one argument, which the DesktopOs test below proves.
  const char* allowed[] = {
      "https://example.com",
      "HTTPS://example.com/path?q=1#top",
      "https://example.com/?q=$(touch$IFS/x);echo$IFS'id'&a=%2F",  // harmless without a shell
      "https://[::1]:8443/a,b;c=d!*+@e",
      "mailto:help@example.com?subject=Robot%20-%20Question&body=Hi",
      "MailTo:help@example.com",
      "mailto:help@example.com?cc=a@example.org&BCC=b.c@example.org&Subject=&body=%0A",
      "mailto:first.last+robot@sub.example.com?subject=a=b",
  };
  // A leading dash matters as much as the scheme: a launcher could take such text for an option
  // instead of a link.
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
      // Only well-formed ASCII: whoever builds a link percent-encodes anything else.
      "https://example.com/\xC2\x85next",       // U+0085, a C1 control
      "https://example.com/\xC2\x9B" "31m",      // U+009B, the C1 escape introducer
      "https://example.com/\xE2\x80\xAEgpj.exe",  // U+202E, a bidi override
      "https://exam\xE2\x80\x8Bple.com",         // U+200B, zero width
      "https://example.com/\xE2\x80\xA8x",       // U+2028, a line separator
      "https://example.com/\x85",                 // not UTF-8 at all
      "https://example.com/\xFF\xFE",
      "https://example.com/\x7F",
      "https://example.com/?q=`id`",
      "https://example.com/{a}|b^c\\d\"e<f>",
      "https://example.com/%zz",
      "https://example.com/%4",
      // mailto: one address, then only subject, body, cc and bcc.
      "mailto:",
      "mailto:?subject=hi",
      "mailto:help@example.com?attach=/etc/passwd",
      "mailto:help@example.com?subject=hi&attach=/etc/passwd",
      "mailto:help@example.com?subject",
      "mailto:help@example.com?",
      "mailto:help@example.com?subject=a&",
      "mailto:help@example.com#x",
      "mailto:nobody",
      "mailto:@example.com",
      "mailto:help@",
      "mailto:a@b@example.com",
      "mailto:help@example.com,other@example.com",
      "mailto:help@.example.com",
      "mailto:help@example..com",
      "mailto:help@example.com?cc=nobody",
  };
  for (const char* url : allowed) EXPECT_TRUE(IsOpenableUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

// A launcher takes one argument of at most 128 KiB; a link of the game is far shorter than the cap.
TEST(UrlCheck, LengthIsCapped) {
  // The head is 20 characters long, so the first URL has exactly kMaxUrlLength characters and the
  // second one more.
  const std::string head = "https://example.com/";
  EXPECT_TRUE(IsOpenableUrl(head + std::string(kMaxUrlLength - head.size(), 'a')));
  EXPECT_FALSE(IsOpenableUrl(head + std::string(kMaxUrlLength - head.size() + 1, 'a')));
  // 131 * 1024 is 134,144 bytes, more than the 131,072 a single argument may have.
  EXPECT_FALSE(IsOpenableUrl(head + std::string(131 * 1024, 'a')));
}

// The support mail as the parental gate builds it: every field form-encoded, spaces as %20.
TEST(UrlCheck, TheSupportMailPasses) {
  // A plus in the text itself is already %2B after UrlFormEncode, so every plus still there stands
  // for a space. "Zibbet - Inquiry" becomes "Zibbet+-+Inquiry" and then "Zibbet%20-%20Inquiry".
  auto escape = [](const std::string& text) {
    std::string encoded = UrlFormEncode(text);
    for (std::size_t at = encoded.find('+'); at != std::string::npos; at = encoded.find('+', at))
      encoded.replace(at, 1, "%20");
    return encoded;
  };
  // Line breaks, parentheses and non-ASCII letters all occur here; unencoded, the line breaks and
  // the letters would get the URL refused.
  const std::string body =
      "Please Enter your message here\n\n\n\n________App Version: 1.0.0\nDevice Model: ThinkPad X1 (Gen 9)\n"
      "OS Version: Debian GNU/Linux 12 (bookworm)\nSystem Memory: 15931\nGraphic Device: llvmpipe (LLVM 15.0.6, "
      "256 bits)\nGraphic Memory: 256\nScreen Size: 1080 x 1920\nScreen Pixel Density dpi: 420.5 \xC3\xA4\xE2\x82\xAC";
  const std::string url = "mailto:help@example.com?subject=" + escape("Zibbet - Inquiry") + "&body=" + escape(body);
  EXPECT_TRUE(IsOpenableUrl(url)) << url;
}

TEST(UrlFormEncode, EncodesLikeAWebForm) {
  struct Case {
    std::string text;
    const char* encoded;
  };
  // Encoding goes byte by byte, so a character of three UTF-8 bytes gives three escapes. The NUL
  // row needs its explicit length, or the string would end before its first byte.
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

  // The mail link is recorded although its launch fails: the list holds what passed the check, not
  // what succeeded.
  EXPECT_EQ(os.openedUrls(), (std::vector<std::string>{"https://example.com/robot", "mailto:help@example.com"}));
  // Three calls returned false but only two lines are expected, as a launch that is told to fail
  // adds none here.
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("javascript:alert(1)"), std::string::npos);
}

// A refused URL is outside input: its error line must not forge lines, send escape sequences to a
// terminal, or grow with the URL.
TEST(RecordingOs, TheErrorLineQuotesARefusedUrlEscapedAndShort) {
  RecordingOs os;
  ScopedLogCapture log;
  EXPECT_FALSE(os.OpenUrl("javascript:x\n[ERROR] forged\r\x1B[31m\xE2\x80\xAE\"q\\"));
  // 4 MiB plus the 11 characters of the scheme, so a line that copied the URL whole would be far
  // over the 512 allowed below.
  const std::string huge = "javascript:" + std::string(std::size_t{4} << 20, 'a');
  EXPECT_FALSE(os.OpenUrl(huge));

  ASSERT_EQ(log.Errors().size(), 2u);
  for (const std::string& line : log.Errors()) {
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7F.
    for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    EXPECT_LT(line.size(), 512u) << line;
  }
  // In a raw string the backslashes are literal, so this looks for the escaped spelling: a line
  // break as a backslash and an n, the bidi override as three \x escapes.
  EXPECT_NE(log.Errors()[0].find(R"("javascript:x\n[ERROR] forged\r\x1B[31m\xE2\x80\xAE\"q\\")"), std::string::npos)
      << log.Errors()[0];
  // A shortened URL still has its full length stated, here 4194315 bytes.
  EXPECT_NE(log.Errors()[1].find(std::to_string(huge.size()) + " bytes"), std::string::npos) << log.Errors()[1];
}

TEST(Os, QuitVersionInstallerAndDeviceFacts) {
  RecordingOs os;
  int handlerCalls = 0;
  os.SetQuitHandler([&] { ++handlerCalls; });
  EXPECT_FALSE(os.QuitRequested());
  os.Quit();
  EXPECT_TRUE(os.QuitRequested());
  // The handler has run by the time Quit returns; nothing has to pump events in between.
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
  // The script writes the argument count and the first argument to a .part file and then renames
  // it. WaitForFile looks only for existence, so without the rename the test could read a file
  // that is still half written.
  WriteText(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + ".part' && mv '" + out + ".part' '" + out +
                      "'\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

// Polls up to 1000 times, 10 ms apart, so it gives up after about ten seconds. The last check also
// catches a file that appeared during the final sleep.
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
  const std::string url = "https://example.com/?a=$(touch$IFS" + pwned + ")&b=;touch$IFS" + pwned + "&c='$(touch$IFS" +
                          pwned + ")'";

  ASSERT_TRUE(os.OpenUrl(url));
  ASSERT_TRUE(WaitForFile(out));
  // The leading 1 is the argument count: a URL split at some character would show a higher number.
  EXPECT_EQ(ReadText(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST(DesktopOs, AMissingLauncherIsReported) {
  DesktopOs os("robot-coder-no-such-launcher");
  ScopedLogCapture log;
  // A launcher that cannot be started has to be noticed before OpenUrl returns, since the result
  // is its only answer to the caller.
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
  // 16314020 / 1024 is 15931.66, and the fraction is dropped. MemTotal is found although it is not
  // the first line.
  EXPECT_EQ(ParseMemTotalMb("MemFree:  1000 kB\nMemTotal:       16314020 kB\nSwapTotal: 0 kB\n"), 15931);
  EXPECT_EQ(ParseMemTotalMb("MemFree: 1000 kB\n"), std::nullopt);
  EXPECT_EQ(ParseMemTotalMb("MemTotal: lots\n"), std::nullopt);
  // The NAME line comes first to make sure that it is not taken for PRETTY_NAME. Quotes around the
  // value are removed, and a value without them is accepted too.
  EXPECT_EQ(ParseOsPrettyName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(ParseOsPrettyName("PRETTY_NAME=Plain\n"), "Plain");
  EXPECT_EQ(ParseOsPrettyName("NAME=x\n"), std::nullopt);
}

}  // namespace
}  // namespace engine
