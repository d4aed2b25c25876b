#include "solver/solver.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <vector>

#include "solver/model.h"

namespace solver {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  // splitmix64 finaliser over the running hash
  std::uint64_t z = h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr PanelId kAuxPanels[] = {PanelId::Function, PanelId::IfTrue, PanelId::IfFalse};

struct Blocked {
  RunState state;
  Advanced need;
};

class Search {
 public:
  Search(const Board& board, std::int64_t nodeLimit, bool identicalIfHalves = false)
      : board_(board), nodeLimit_(nodeLimit), identicalIfHalves_(identicalIfHalves) {
    const auto& slots = board.slots();
    view_.main.slots = std::min(slots.execution, PanelView::kMaxSlots);
    view_.fn.slots = std::min(slots.function, PanelView::kMaxSlots);
    view_.ifTrue.slots = std::min(slots.ifTrue, PanelView::kMaxSlots);
    view_.ifFalse.slots = std::min(slots.ifFalse, PanelView::kMaxSlots);
    // The same tiles in both halves: both as long as the shorter half allows.
    if (identicalIfHalves_) view_.ifTrue.slots = view_.ifFalse.slots = std::min(view_.ifTrue.slots, view_.ifFalse.slots);
    for (PanelView* p : {&view_.main, &view_.fn, &view_.ifTrue, &view_.ifFalse}) {
      p->known = 0;
      p->closed = p->slots == 0;
    }
    for (InstructionType t : board.palette()) {
      if (t == InstructionType::Function1 || t == InstructionType::If1) openEnded_ = true;
    }
    for (int r = 0; r < board.rows(); ++r)
      for (int c = 0; c < board.columns(); ++c)
        if (board.At(c, r) == Cell::Treasure) {
          treasures_.push_back({c, r, board.ItemAt(c, r)});
          treasureMask_ |= std::uint64_t{1} << board.ItemAt(c, r);
        }
    FindRegions();
  }

  /// Depth-first search for a program with at most `mainBound` main tiles and `auxBudget`
  /// tiles in the other panels.
  bool Run(int mainBound, int auxBudget, bool requireAllCups) {
    mainBound_ = mainBound;
    auxBudget_ = auxBudget;
    requireAllCups_ = requireAllCups;
    seen_.clear();
    return Expand({{StartState(board_), {}}});
  }

  bool exhausted() const { return nodes_ >= nodeLimit_; }
  std::int64_t nodes() const { return nodes_; }
  const Program& found() const { return found_; }

 private:
  struct TreasureAt {
    int column, row, item;
  };

  /// No way to win from here: too few treasures left, or one the robot can never reach.
  bool Dead(const RunState& s) const {
    const int untaken = treasures_.empty()
                            ? 0
                            : static_cast<int>(treasures_.size()) - std::popcount(s.used & treasureMask_);
    if (s.treasures + untaken < board_.totalTreasures()) return true;
    const int here = Region(s.column, s.row);
    for (const auto& t : treasures_)
      if (!(s.used >> t.item & 1u) && Region(t.column, t.row) != here) return true;
    return false;
  }

 public:
  /// False when some treasure can never be reached from the start, whatever the program.
  bool TreasuresReachable() const {
    for (const auto& t : treasures_)
      if (Region(t.column, t.row) != Region(board_.startColumn(), board_.startRow())) return false;
    return true;
  }

 private:
  int Region(int column, int row) const {
    return board_.Inside(column, row) ? region_[static_cast<std::size_t>(row * board_.columns() + column)] : -1;
  }

  /// Cells the robot might ever stand on, in connected regions: every tile but holes, hazards,
  /// walls and levers (stairs opened, treasures and cups jumped onto). A region may be larger
  /// than what a run can reach, never smaller.
  void FindRegions() {
    const int w = board_.columns(), h = board_.rows();
    region_.assign(static_cast<std::size_t>(w * h), -1);
    auto open = [&](int c, int r) {
      const Cell cell = board_.At(c, r);
      if (cell == Cell::None) return board_.DeckAt(c, r) >= 0;  // planks of a bridge's way
      return cell != Cell::Hazard && cell != Cell::Wall && cell != Cell::Interactive;
    };
    int next = 0;
    for (int r0 = 0; r0 < h; ++r0)
      for (int c0 = 0; c0 < w; ++c0) {
        if (!open(c0, r0) || region_[static_cast<std::size_t>(r0 * w + c0)] >= 0) continue;
        std::vector<std::pair<int, int>> stack{{c0, r0}};
        region_[static_cast<std::size_t>(r0 * w + c0)] = next;
        while (!stack.empty()) {
          auto [c, r] = stack.back();
          stack.pop_back();
          for (int d = 0; d < 4; ++d) {
            const int nc = c + kStepColumn[d], nr = r + kStepRow[d];
            if (!board_.Inside(nc, nr) || !open(nc, nr) || region_[static_cast<std::size_t>(nr * w + nc)] >= 0)
              continue;
            region_[static_cast<std::size_t>(nr * w + nc)] = next;
            stack.push_back({nc, nr});
          }
        }
        ++next;
      }
  }

  /// Main tiles still needed at least, for a palette in which each main tile does one thing.
  int MainTilesStillNeeded(const RunState& s) const {
    int remaining = 0, farthest = 0;
    for (const auto& t : treasures_) {
      if (s.used >> t.item & 1u) continue;
      ++remaining;
      farthest = std::max(farthest, std::abs(t.column - s.column) + std::abs(t.row - s.row));
    }
    if (remaining == 0) return 0;
    if (openEnded_) return 1;
    return std::max(remaining, farthest);
  }

  int AuxUsed() const { return view_.fn.known + view_.ifTrue.known + view_.ifFalse.known; }

  /// Runs every scenario as far as the program so far allows, then decides the slot one of them
  /// needs next and recurses.
  bool Expand(const std::vector<Blocked>& pending, std::size_t depth = 0) {
    if (++nodes_ >= nodeLimit_) return false;
    // Scratch lists per depth of the search, kept from node to node.
    if (blockedByDepth_.size() <= depth) {
      blockedByDepth_.resize(depth + 1);
      workByDepth_.resize(depth + 1);
    }
    std::vector<Blocked>& blocked = blockedByDepth_[depth];
    std::vector<RunState>& work = workByDepth_[depth];
    blocked.clear();
    work.clear();
    for (auto& b : pending) work.push_back(b.state);
    while (!work.empty()) {
      RunState s = work.back();
      work.pop_back();
      const Advanced a = Advance(board_, s, view_);
      switch (a.stop) {
        case Stop::Finished:
          if (s.result != Result::Won || s.fragile != Fragile::None) return false;
          if (requireAllCups_ && s.cups < board_.totalCups()) return false;
          break;
        case Stop::ChooseWay:
        case Stop::ChooseHalf:
          for (bool way : {false, true}) {
            RunState branch = s;
            if (a.stop == Stop::ChooseWay) ApplyWay(branch, way);
            else ApplyHalf(branch, way);
            work.push_back(branch);
          }
          break;
        case Stop::NeedTile:
          if (s.fragile != Fragile::None || Dead(s)) return false;
          blocked.push_back({s, a});
          break;
      }
    }
    if (blocked.empty()) {
      found_ = Extract();
      return true;
    }

    // Prune: transpositions, and main programs that cannot get short enough.
    int mainFrom = view_.main.known;
    for (const auto& b : blocked) {
      mainFrom = std::min(mainFrom, b.state.mainPos + 1);
      if (b.state.depth == 0 && b.need.panel == PanelId::Main &&
          view_.main.known + MainTilesStillNeeded(b.state) > mainBound_)
        return false;
    }
    if (Seen(blocked, mainFrom)) return false;

    const Advanced need = blocked.front().need;
    PanelView& panel = view_[need.panel];
    const bool isMain = need.panel == PanelId::Main;
    // With identical halves the other half follows each decision about this one.
    const bool isIf = need.panel == PanelId::IfTrue || need.panel == PanelId::IfFalse;
    PanelView* twin = identicalIfHalves_ && isIf ? &view_[need.panel == PanelId::IfTrue ? PanelId::IfFalse : PanelId::IfTrue]
                                                 : nullptr;
    const int cost = twin != nullptr ? 2 : 1;
    const bool mayPlace = isMain ? panel.known < mainBound_ : AuxUsed() + cost <= auxBudget_;

    // End the panel here first: shorter programs first.
    panel.closed = true;
    if (twin != nullptr) twin->closed = true;
    if (Expand(blocked, depth + 1)) return true;
    panel.closed = false;
    if (twin != nullptr) twin->closed = false;
    if (exhausted()) return false;
    if (!mayPlace) return false;
    for (InstructionType t : board_.palette()) {
      panel.tiles[static_cast<std::size_t>(panel.known)] = t;
      ++panel.known;
      if (twin != nullptr) twin->tiles[static_cast<std::size_t>(twin->known++)] = t;
      const bool ok = Expand(blocked, depth + 1);
      --panel.known;
      if (twin != nullptr) --twin->known;
      if (ok) return true;
      if (exhausted()) return false;
    }
    return false;
  }

  /// True when this very situation was met before with at least as many tiles left to place.
  bool Seen(const std::vector<Blocked>& blocked, int mainFrom) {
    std::vector<std::uint64_t>& hashes = hashes_;
    hashes.clear();
    for (const auto& b : blocked) hashes.push_back(b.state.Hash());
    std::sort(hashes.begin(), hashes.end());
    std::uint64_t key = 0x12345;
    for (std::uint64_t h : hashes) key = Mix(key, h);
    key = Mix(key, static_cast<std::uint64_t>(view_.main.known));
    for (int i = mainFrom; i < view_.main.known; ++i)
      key = Mix(key, static_cast<std::uint64_t>(view_.main.tiles[static_cast<std::size_t>(i)]));
    key = Mix(key, static_cast<std::uint64_t>(view_.main.closed));
    for (PanelId id : kAuxPanels) {
      const PanelView& p = view_[id];
      key = Mix(key, static_cast<std::uint64_t>(p.known) << 1 | static_cast<std::uint64_t>(p.closed));
      for (int i = 0; i < p.known; ++i) key = Mix(key, static_cast<std::uint64_t>(p.tiles[static_cast<std::size_t>(i)]));
    }
    const int aux = AuxUsed();
    auto [it, inserted] = seen_.try_emplace(key, aux);
    if (inserted) return false;
    if (it->second <= aux) return true;
    it->second = aux;
    return false;
  }

  Program Extract() const {
    Program p;
    auto take = [](const PanelView& v, std::vector<InstructionType>& out) {
      out.assign(v.tiles.begin(), v.tiles.begin() + v.known);
    };
    take(view_.main, p.main);
    take(view_.fn, p.fn);
    take(view_.ifTrue, p.ifTrue);
    take(view_.ifFalse, p.ifFalse);
    return p;
  }

  const Board& board_;
  std::int64_t nodeLimit_;
  std::int64_t nodes_ = 0;
  ProgramView view_;
  int mainBound_ = 0;
  int auxBudget_ = 0;
  bool requireAllCups_ = false;
  bool identicalIfHalves_ = false;
  bool openEnded_ = false;
  std::vector<TreasureAt> treasures_;
  std::uint64_t treasureMask_ = 0;
  std::unordered_map<std::uint64_t, int> seen_;
  std::vector<int> region_;
  std::deque<std::vector<Blocked>> blockedByDepth_;  // a deque: growing keeps the lists in place
  std::deque<std::vector<RunState>> workByDepth_;
  std::vector<std::uint64_t> hashes_;
  Program found_;
};

}  // namespace

namespace {

int AuxTiles(const Program& p) {
  return static_cast<int>(p.fn.size() + p.ifTrue.size() + p.ifFalse.size());
}

bool CollectsAllCups(const Board& board, const Program& program) {
  for (const RunReport& run : AllRuns(board, program))
    if (run.cups < board.totalCups()) return false;
  return true;
}

}  // namespace

Solution Solve(const Board& board, const SolveOptions& options) {
  Solution solution;
  const auto& slots = board.slots();
  const int maxMain = options.maxMainLength >= 0 ? std::min(options.maxMainLength, slots.execution) : slots.execution;
  const int auxSlots = slots.function + slots.ifTrue + slots.ifFalse;
  Search search(board, options.nodeLimit, options.identicalIfHalves);
  if (!search.TreasuresReachable()) return solution;
  for (int length = 0; length <= maxMain; ++length) {
    if (search.Run(length, auxSlots, false)) {
      solution.found = true;
      solution.mainLength = length;
      solution.program = search.found();
      break;
    }
    if (search.exhausted()) break;
  }
  solution.exhausted = search.exhausted();
  solution.nodes = search.nodes();
  if (!solution.found) return solution;
  solution.collectsAllCups = CollectsAllCups(board, solution.program);

  // Polish: the same length, every cup if possible, then as few tiles elsewhere as possible.
  // Bounded, since the length is what counts: on running out the program found stands.
  if (options.polish) {
    Search polish(board, std::max<std::int64_t>(200'000, solution.nodes), options.identicalIfHalves);
    for (bool cups : {true, false}) {
      if (!cups && solution.collectsAllCups) break;
      const int below = cups == solution.collectsAllCups ? AuxTiles(solution.program) : auxSlots + 1;
      bool better = false;
      for (int aux = 0; aux < below && !better && !polish.exhausted(); ++aux) {
        if (polish.Run(solution.mainLength, aux, cups)) {
          solution.program = polish.found();
          solution.collectsAllCups = cups || CollectsAllCups(board, solution.program);
          better = true;
        }
      }
      if (better || polish.exhausted()) break;
    }
    solution.nodes += polish.nodes();
  }
  return solution;
}

}  // namespace solver
