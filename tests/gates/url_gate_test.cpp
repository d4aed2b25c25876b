// Opening links: hostile strings are refused, or reach the launcher (a stand-in for xdg-open) byte
// for byte as its only argument, and nothing else ever runs; the support e-mail built from any
// subject and body comes back exactly.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/desktop_os.h"
#include "engine/services/in_memory_services.h"
#include "engine/services/url.h"
#include "gate_support.h"
#include "progress/app_links.h"
#include "shell/parent_gateway_control.h"

namespace gates {
namespace {

struct Hostile {
  std::string url;
  bool mustRefuse;  // what the check promises to refuse; the rest may pass if they arrive unchanged
};

// 200 strings: shell syntax an injection would use (aimed at creating canary), quotes, options,
// line breaks, NUL, C1 controls, bidi and zero-width characters, broken UTF-8, other schemes, and
// lengths around the cap.
std::vector<Hostile> HostileStrings(const std::string& canary) {
  const std::string shell[] = {
      "$(touch$IFS" + canary + ")", "`touch$IFS" + canary + "`", ";touch$IFS" + canary,
      "&touch$IFS" + canary + "&",  "'$(touch$IFS" + canary + ")'", "$IFS;touch$IFS" + canary + ";#",
      "*",                           "~root",                          "!$",
      "(echo)",                      "a=b&c=$(id)",                   "'",
      "[::1]",
  };
  const std::string refused[] = {
      "\"",          "|touch " + canary, "$(touch " + canary + ")", "{a,b}",        "<a>",
      "a\\b",        "^",                "x y",                     "\t",           "\n",
      "\r\n",        "\r",               std::string("\0touch", 6), "\x1b[2J",      "\x7f",
      "\xC2\x85",    "\xC2\x9B",         "\xE2\x80\xAE",            "\xE2\x80\x8B", "\xE2\x80\xA8",
      "\xE2\x81\xA6", "\xEF\xBB\xBF",    "\xFF",                    "\xC0\xAF",     "\xED\xA0\x80",
      "\xC3",        "%",                "%4",                      "%zz",          "%%41",
      "%0",
  };
  const std::string bases[] = {"https://example.com/?q=", "https://example.com/", "https://example.com#",
                               "mailto:help@example.com?subject=", "mailto:help@example.com?body="};
  std::vector<Hostile> out;
  for (const std::string& base : bases) {
    for (const std::string& part : shell) out.push_back({base + part, false});
    if (base.back() != '#' && base.find("body") == std::string::npos)
      for (const std::string& part : refused) out.push_back({base + part, true});
  }
  const std::string whole[] = {
      "file:///etc/passwd",
      "FILE:///etc/passwd",
      "file://localhost/etc/shadow",
      "javascript:alert(1)",
      "JavaScript:alert(document.cookie)",
      "javascript://example.com/%0Aalert(1)",
      "data:text/html;base64,PHNjcmlwdD4=",
      "vbscript:msgbox",
      "http://example.com/",
      "ftp://example.com/",
      "smb://host/share",
      "-https://example.com/",
      "--help",
      "-x",
      "--",
      "",
      "https://",
      "https:example.com",
      "https:///path",
      " https://example.com/",
      "https://example.com/ --help",
      "mailto:",
      "mailto:?subject=hi",
      "mailto:help@example.com?attach=/etc/passwd",
      "mailto:help@example.com?subject=hi&attach=/etc/passwd",
      "mailto:help@example.com?Attachment=%2Fetc%2Fpasswd",
      "mailto:help@example.com?cc=-oProxyCommand=touch",
      "mailto:help@@example.com",
      "mailto:help@example.com#frag",
      "mailto:help@example.com?subject",
      std::string("https://example.com/\0.evil.com", 30),
      "https://example.com/" + std::string(engine::kMaxUrlLength, 'a'),
      "https://example.com/?q=" + std::string(131 * 1024, 'a'),
      "https://example.com/?q=" + std::string(4 * 1024 * 1024, '%'),
      "mailto:help@example.com?body=" + std::string(engine::kMaxUrlLength, 'b'),
  };
  for (const std::string& url : whole) out.push_back({url, true});
  // A local part may begin with '-': the argument still begins with "mailto:", so no option.
  out.push_back({"mailto:-help@example.com?subject=x", false});
  // Long links under the cap are fine; one exactly at it must still arrive whole.
  const std::string head = "https://example.com/?q=";
  out.push_back({head + std::string(engine::kMaxUrlLength - head.size(), 'z'), false});
  const std::string mailHead = "mailto:help@example.com?body=";
  out.push_back({mailHead + std::string(engine::kMaxUrlLength - mailHead.size(), '+'), false});
  while (out.size() < 200) out.push_back({"https://example.com/" + std::string(out.size(), '$') + "(id)", false});
  return out;
}

// Writes down how many arguments it got and the first one, byte for byte, then counts the call.
std::string MakeFakeLauncher(const TempDir& dir) {
  const std::string path = dir.File("fake-xdg-open");
  const std::string out = dir.File("out");
  WriteText(path, "#!/bin/sh\n"
                  "printf '%s' \"$#\" > '" + out + ".count'\n"
                  "printf '%s' \"$1\" > '" + out + ".part'\n"
                  "echo run >> '" + dir.File("calls") + "'\n"
                  "mv '" + out + ".part' '" + out + "'\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

// The launcher runs on its own; a correct one is done in milliseconds.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 2000 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return std::filesystem::exists(path);
}

// What a launcher received for url: the argument it saw, or a note that it was not one argument.
std::string Received(const TempDir& dir) {
  const std::string out = dir.File("out");
  if (!WaitForFile(out)) return "(the launcher never finished)";
  const std::string count = ReadText(out + ".count");
  const std::string argument = ReadText(out);
  std::filesystem::remove(out);
  return count == "1" ? argument : "(" + count + " arguments)";
}

bool PrintableAscii(const std::string& text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

TEST(UrlGate, HostileStringsAreRefusedOrArriveUnchangedAsOneArgument) {
  TempDir dir;
  const std::string canary = dir.File("canary");
  engine::DesktopOs os(MakeFakeLauncher(dir));
  const std::vector<Hostile> hostile = HostileStrings(canary);
  int refused = 0, arrived = 0, altered = 0, mustRefusePassed = 0, badLogLines = 0;

  for (const Hostile& h : hostile) {
    SCOPED_TRACE(engine::QuoteForLog(h.url));
    engine::ScopedLogCapture log;
    if (!os.OpenUrl(h.url)) {
      ++refused;
      // The error line quotes the URL escaped and shortened: no forged lines, no megabyte lines.
      ASSERT_EQ(log.Errors().size(), 1u);
      const std::string line = log.Errors()[0];
      if (!PrintableAscii(line) || line.size() > 600) {
        ++badLogLines;
        ADD_FAILURE() << "the error line is not one short printable line: " << engine::QuoteForLog(line);
      }
      continue;
    }
    if (h.mustRefuse) {
      ++mustRefusePassed;
      ADD_FAILURE() << "passed the check";
    }
    if (Received(dir) == h.url) {
      ++arrived;
    } else {
      ++altered;
      ADD_FAILURE() << "the launcher did not get the URL unchanged as its one argument";
    }
  }
  const std::string calls = ReadText(dir.File("calls"));
  const auto launches = static_cast<int>(std::count(calls.begin(), calls.end(), '\n'));
  const bool canaryMade = std::filesystem::exists(canary);

  PrintFigure("URL gate: " + std::to_string(hostile.size()) + " hostile strings, " + std::to_string(refused) +
              " refused, " + std::to_string(arrived) + " reached the launcher unchanged as one argument, " +
              std::to_string(altered) + " altered, " + std::to_string(mustRefusePassed) +
              " that must be refused passed, " + std::to_string(launches - arrived - altered) +
              " other launches, canary " + (canaryMade ? "CREATED" : "absent"));
  EXPECT_EQ(hostile.size(), 200u);
  EXPECT_EQ(launches, arrived + altered);
  EXPECT_FALSE(canaryMade);
  EXPECT_EQ(badLogLines, 0);
}

// The inverse of UrlFormEncode, as a mail client reads a field.
std::string FormDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Subjects and bodies of every kind a child's device could hold: text, accents, emoji, line
// breaks, controls, NUL and bytes that are no UTF-8 at all.
std::string RandomText(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "a", "Z", "0", " ", "\n", "\r\n", "\t", "&", "=", "?", "#", "%", "+", "%20", "'", "\"", "<", ">",
      "\\", "/", ":", "@", ";", ",", "$(id)", "`", "é", "ß", "€", "😀", "\xE2\x80\xAE", "\xC2\x85",
      std::string(1, '\0'), "\x7f", "\xff", "\xc3", "\xed\xa0\x80", "subject=", "body=", "&attach=/etc/passwd"};
  std::uniform_int_distribution<std::size_t> count(0, 60);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (std::size_t n = count(random); n > 0; --n)
    text += n % 7 == 0 ? std::string(1, static_cast<char>(byte(random))) : pieces[pick(random)];
  return text;
}

std::string FieldOf(const std::string& url, const std::string& name) {
  const std::size_t start = url.find(name + "=", url.find('?'));
  if (start == std::string::npos) return "(no " + name + ")";
  const std::size_t from = start + name.size() + 1;
  return FormDecode(std::string_view(url).substr(from, url.find('&', from) - from));
}

// The support e-mail as the parental gate builds it: every subject and body comes back exactly,
// and device facts of any kind (a model or system name with quotes, breaks or broken UTF-8) never
// make the link refused or change in the body.
TEST(UrlGate, MailLinksRoundTripExactly) {
  const auto seed = static_cast<std::uint32_t>(EnvNumber("ROBOT_URL_GATE_SEED", std::random_device{}()));
  SCOPED_TRACE("ROBOT_URL_GATE_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  TempDir dir;
  engine::DesktopOs launcher(MakeFakeLauncher(dir));
  engine::InMemoryServices services;
  constexpr int kLinks = 10'000;
  constexpr int kLaunched = 20;     // these also go through the launcher
  constexpr int kDeviceEvery = 10;  // every tenth is the gate's own support e-mail on a random device
  int refused = 0, changed = 0, devices = 0;

  for (int i = 0; i < kLinks; ++i) {
    std::string url, subject, body;
    bool same = true;
    if (i % kDeviceEvery == 0) {
      engine::DeviceInfo device;
      device.model = RandomText(random);
      device.operatingSystem = RandomText(random);
      device.graphicsDeviceName = RandomText(random);
      device.graphicsDeviceVersion = RandomText(random);
      device.systemMemoryMb = static_cast<int>(random());
      device.screenDpi = std::uniform_real_distribution<float>(0, 1000)(random);
      services.os.SetDevice(device);
      url = game::ParentGatewayControl::EmailUrl();
      body = FieldOf(url, "body");
      same = FieldOf(url, "subject") == "Zibbet - Inquiry" &&
             body.find("\nDevice Model: " + device.model + "\nOS Version: " + device.operatingSystem + "\n") !=
                 std::string::npos &&
             body.find("\nGraphic Device: " + device.graphicsDeviceName + " (" + device.graphicsDeviceVersion +
                       ")\n") != std::string::npos;
      ++devices;
    } else {
      subject = RandomText(random);
      body = RandomText(random);
      url = std::string("mailto:") + game::app_links::kSupportEmail +
            "?subject=" + game::ParentGatewayControl::MyEscapeURL(subject) +
            "&body=" + game::ParentGatewayControl::MyEscapeURL(body);
      same = FieldOf(url, "subject") == subject && FieldOf(url, "body") == body;
    }
    if (!engine::IsOpenableUrl(url)) {
      ++refused;
      ADD_FAILURE() << "refused " << engine::QuoteForLog(url);
      continue;
    }
    if (i < kLaunched) same = same && launcher.OpenUrl(url) && Received(dir) == url;
    if (!same) {
      ++changed;
      ADD_FAILURE() << "did not come back: " << engine::QuoteForLog(url);
    }
  }
  PrintFigure("mailto round trip: " + std::to_string(kLinks) + " support e-mails (" + std::to_string(devices) +
              " of them on random devices, " + std::to_string(kLaunched) + " through the launcher), " +
              std::to_string(refused) + " refused, " + std::to_string(changed) + " changed, seed " +
              std::to_string(seed));
}

}  // namespace
}  // namespace gates
