#pragma once
// LevelManager keeps the score of one level: the level's facts, the counts of this run, the game
// tempo, and the stars and points of a finished run. Before the first frame it fills the palette.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class AudioClip;
}

namespace game {

class LevelManager : public engine::Component {
 public:
  static inline engine::Singleton<LevelManager> instance;

  // Configured.
  std::shared_ptr<const engine::AudioClip> levelMusic;
  float maxGameTempoMultiplier = 3;
  int totalNoOfTreasures = 0;
  int totalNoOfCups = 0;
  int minNoOfSteps = 0;
  std::vector<engine::Ref<engine::SceneObject>> levelAvailableInstructions;

  // This run.
  float gameTempoMultiplier = 1;
  int noOfTreasuresCollected = 0;
  int noOfCupCollected = 0;
  int noOfScoreStars = 0;
  int maxScorePossible = 0;
  int userScore = 0;

  bool AllTreasuresCollected() const { return noOfTreasuresCollected >= totalNoOfTreasures; }
  /// Stars, then points, of the run that has just ended.
  void UpdateScores();
  int CalculateMaxScore() const;

  void OnCreate() override;
  void OnStart() override;

 private:
  int ProgramLength() const;
  int CalculateNoOfScoreStars() const;
  int CalculateScore() const;

  int stepPoints = 110;
  int treasurePoints = 1000;
  int cupPoints = 500;
};

}  // namespace game
