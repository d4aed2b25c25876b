#pragma once
// LogicManager is a level's interpreter: it builds the execution state machine, finds the four
// panels, ticks the machine every frame and walks the program with GetNextInstruction.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/core/ref.h"
#include "interpreter/program_types.h"
#include "interpreter/state_machine.h"

namespace game {

class Instruction;
class LevelManager;
class Panel;
class Player;
class Preparation;
class Search;
class Move;
class DoTresure;
class WaitUntil;
class WinLost;

class LogicManager : public engine::Component {
 public:
  static inline engine::Singleton<LogicManager> instance;

  LogicManager();
  ~LogicManager() override;
  LogicManager(const LogicManager&) = delete;

  // Configured.
  PanelType activePanelType = PanelType::Execution;
  int maxDeepOfGetInstrLevel = 20;
  engine::Ref<Player> player;
  engine::Ref<LevelManager> levelManager;

  // Found on creation.
  engine::Ref<Panel> instructionPanel;
  engine::Ref<Panel> exectutionPanel;
  engine::Ref<Panel> functionPanel;
  engine::Ref<Panel> ifPanel;

  // The running program.
  engine::Ref<Instruction> currentInstruction;
  int currentExecutionPanelSlotNo = -1;
  int currDeepOfGetInstrLevel = 0;
  bool noMoreInstructions = false;
  bool ifActivePanelSelected = false;
  bool isPlayMode = false;
  bool searchInstructionInProgress = false;
  bool levelIsOver = false;
  std::vector<InstructionType> instructionTypeList;
  std::vector<int> instructionTypePositionList;
  StateMachine stateMachine;

  int NoOfSteps() const { return noOfSteps; }
  void SetNoOfSteps(int value) { noOfSteps = value; }

  /// The next tile of the program, opening a nesting level for Function1 and If1; none at the end.
  Instruction* GetNextInstruction();
  void SetLevelIsOver() { levelIsOver = true; }
  /// The panel of this type of the live interpreter; throws for a value outside the four.
  static Panel& GetPanel(PanelType type);
  /// The same, but none for a type whose panel the level lacks.
  static Panel* FindPanel(PanelType type);
  Panel& GetActivePanel() const { return GetPanel(activePanelType); }
  /// Records the IF branch; the first decision stands until a nesting level ends.
  void UpdateIFActivePanel(bool way);
  void ShowFunctionPanel(bool activateSpecialPanel);
  void ShowIfPanel(bool activateSpecialPanel);
  void UpdateSpecialPanelVisuals();

  // Transition predicates.
  StateMachine::Predicate ReadyToGetNextInstruction();
  StateMachine::Predicate IsMovementInstruction();
  StateMachine::Predicate IsDoInstruction();
  StateMachine::Predicate IsWaitUntilInstruction();
  StateMachine::Predicate NoMoreInstructionsOrLevelIsOver();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void BuildStateMachine();
  void FindPanels();
  static void SetPanelShown(const engine::Ref<Panel>& panel, bool shown);

  int noOfSteps = 0;
  std::unique_ptr<Preparation> preparation;
  std::unique_ptr<Search> search;
  std::unique_ptr<Move> move;
  std::unique_ptr<DoTresure> doTresure;
  std::unique_ptr<WaitUntil> waitUntil;
  std::unique_ptr<WinLost> winLost;
};

}  // namespace game
