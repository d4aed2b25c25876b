/*
 * Tests one analytics service that appends events to a file as JSON lines and one that keeps them
 * in memory. The file tests parse the result back through Lines, or capture the log when the file
 * cannot be written; the in-memory test reads the recorded events directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/services/json_lines_analytics.h"
#include "engine/services/recording_analytics.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempDir;

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::istringstream in(ReadText(path));
  // Parsing line by line throws if an event spans two lines, so a line feed in a name must be
  // written escaped.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventAcrossRuns) {
  TempDir dir;
  const std::string path = dir.File(JsonLinesAnalytics::kFileName);
  {
    JsonLinesAnalytics analytics(path);
    analytics.CustomEvent("UserClickedOn_RestartLevel_For_Level07");
    analytics.CustomEvent("Weird \"name\"\nwith a line feed", {{"scene", "Level07"}, {"try", "2"}});
  }
  // Opens the same path after the first writer is gone; three lines in total show that it appends.
  JsonLinesAnalytics nextRun(path);
  nextRun.CustomEvent("RunRateApp");

  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], nlohmann::json({{"event", "UserClickedOn_RestartLevel_For_Level07"}}));
  EXPECT_EQ(lines[1]["event"], "Weird \"name\"\nwith a line feed");
  EXPECT_EQ(lines[1]["parameters"], nlohmann::json({{"scene", "Level07"}, {"try", "2"}}));
  EXPECT_EQ(lines[2]["event"], "RunRateApp");
}

TEST(JsonLinesAnalytics, AnUnwritableFileIsReportedOnceAndNeverStopsTheGame) {
  TempDir dir;
  JsonLinesAnalytics analytics(dir.File("missing-folder/analytics.jsonl"));
  // Starts after construction, so the single error counted comes from the two events.
  ScopedLogCapture log;
  analytics.CustomEvent("ParentGatewayControl");
  analytics.CustomEvent("OpenBuyCoffeeWindow");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("missing-folder/analytics.jsonl"), std::string::npos);
}

TEST(RecordingAnalytics, KeepsEventsInOrder) {
  RecordingAnalytics analytics;
  // Events go in through the interface, while the results are read from the concrete type.
  Analytics& service = analytics;
  service.CustomEvent("UserClickedOn_BuySmallCoffee");
  service.CustomEvent("UsertStartLevel_V1_sceneToLoad", {{"scene", "Level03"}});
  EXPECT_EQ(analytics.Names(),
            (std::vector<std::string>{"UserClickedOn_BuySmallCoffee", "UsertStartLevel_V1_sceneToLoad"}));
  EXPECT_EQ(analytics.events()[1].parameters, (AnalyticsParameters{{"scene", "Level03"}}));
  analytics.Clear();
  EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
}  // namespace engine
