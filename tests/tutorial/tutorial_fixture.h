#pragma once
// A runtime with a pixel canvas, the input system and a headless runner, a temporary data folder
// for the session file, a fresh session cache and captured log lines.
#include <gtest/gtest.h>

#include <string>

#include "../engine/input/input_fixture.h"
#include "../engine/services/test_support.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter_text.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_view.h"
#include "engine/services/files.h"
#include "tutorial/player_session.h"
#include "tutorial/tutorial_mtg.h"

namespace test {

class TutorialTest : public InputTest {
 protected:
  engine::testing::TempDir dataDir;
  engine::testing::ScopedEnv dataDirEnv{"ROBOT_DATA_DIR", dataDir.path()};
  engine::ScopedLogCapture log;

  TutorialTest() { game::PlayerSession::ForgetCachedSession(); }
  ~TutorialTest() override { game::PlayerSession::ForgetCachedSession(); }

  std::string SessionPath() const { return dataDir.File("player-session.json"); }
  std::string SessionText() const { return engine::testing::ReadText(SessionPath()); }

  game::TutorialMtg& Manager(bool showTutorial) {
    auto& m = rt.CreateObject("Tutorial Manager").AddComponent<game::TutorialMtg>();
    m.showTutorial = showTutorial;
    return m;
  }

  /// A hidden text display under the canvas, used as the presenters' TextPrefab.
  engine::SceneObject& TextDisplay(bool typewriter) {
    auto& o = Box(*canvas, "Step Text", {0, 900}, {1920, 180}, false);
    o.AddComponent<engine::Text>();
    if (typewriter) o.AddComponent<engine::TypewriterText>().charactersPerSecond = 10;
    o.SetActive(false);
    return o;
  }

  /// A button that notes its clicks in `clicks`.
  engine::SceneObject& ClickBox(const std::string& name, engine::Vec2 corner, engine::Vec2 size) {
    auto& o = Box(*canvas, name, corner, size);
    o.AddComponent<engine::Button>().onClick.persistent.push_back([this, name] { clicks += name + " "; });
    return o;
  }

  std::string clicks;
};

}  // namespace test
