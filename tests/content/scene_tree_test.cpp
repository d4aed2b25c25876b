// Every shipped scene, as loaded, matches the fingerprint recorded for it: the same objects in the
// same order with the same names, components and configured values; and so does every mesh of the
// art made by code, vertex by vertex. A builder rewritten for size or clarity must come out the same.
//
// The fingerprint file holds one line per scene (or "mesh:" and a mesh's name): its name, its
// object (vertex) count and a hash of its dump. Run build/default/tests/content/test_content --gtest_filter='SceneTrees.*' with
// ROBOT_SCENE_DUMP_DIR=<folder> to write each scene's dump there (before and after a change, then
// diff the folders), and with ROBOT_WRITE_SCENE_FINGERPRINTS=tests/content/scene_fingerprints.txt
// to record the scenes as they now are, when a change is meant.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/art.h"
#include "content/art_names.h"
#include "content/game_scenes.h"
#include "editor/instruction.h"
#include "editor/panel_touch_ctr.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_effect.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/template_library.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_view.h"
#include "interpreter/panel.h"
#include "interpreter/slot.h"
#include "progress/map_level.h"
#include "progress/settings_mtg.h"
#include "shell/menu_mtg.h"
#include "world/if_bridge_ctr.h"
#include "world/if_two_bridge.h"

namespace {

using engine::SceneObject;

// typeid gives the object's actual class, not Component. The demangled name is a malloc'd buffer,
// so the unique_ptr releases it with std::free; if demangling fails, the raw name is returned
// instead.
std::string ClassName(const engine::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 ? plain.get() : mangled;
}

/// Three decimals: the builders' values, not the last bits of their arithmetic.
class Dump {
 public:
  Dump& operator<<(const std::string& s) {
    out_ << s;
    return *this;
  }
  // Needed next to the std::string overload: without it a string literal would convert to bool,
  // which C++ prefers to a conversion to a class, and print as 1.
  Dump& operator<<(const char* s) {
    out_ << s;
    return *this;
  }
  Dump& operator<<(bool b) {
    out_ << (b ? "1" : "0");
    return *this;
  }
  Dump& operator<<(int i) {
    out_ << i;
    return *this;
  }
  Dump& operator<<(std::size_t i) {
    out_ << i;
    return *this;
  }
  Dump& operator<<(float f) {
    // Rounding -0.0004 gives negative zero, which compares equal to 0 and is replaced by plain
    // 0.0. So -0.0004 and 0.0004 both print as 0.000, and the text doesn't hang on a sign that
    // carries no meaning.
    const double rounded = std::round(static_cast<double>(f) * 1000) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", rounded == 0 ? 0.0 : rounded);  // no "-0.000"
    out_ << text;
    return *this;
  }
  Dump& operator<<(engine::Vec2 v) { return *this << "(" << v.x << "," << v.y << ")"; }
  Dump& operator<<(engine::Vec3 v) { return *this << "(" << v.x << "," << v.y << "," << v.z << ")"; }
  Dump& operator<<(engine::Quat q) { return *this << "(" << q.x << "," << q.y << "," << q.z << "," << q.w << ")"; }
  Dump& operator<<(engine::Color c) { return *this << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")"; }
  Dump& operator<<(const std::vector<std::string>& list) {
    out_ << "[";
    for (const std::string& s : list) out_ << s << ";";
    out_ << "]";
    return *this;
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

void DumpController(Dump& d, const engine::AnimatorController& controller) {
  // States, events, tracks and transitions are written in their stored order, so reordering them
  // changes the hash even when the animation would look the same.
  d << " default=" << controller.defaultState() << " triggers=" << controller.triggers();
  for (const auto& state : controller.states()) {
    const engine::AnimationClip& clip = state.clip;
    d << " {" << state.name << " " << clip.duration << (clip.loop ? " loop" : "");
    for (const engine::AnimationEvent& e : clip.events) d << " @" << e.time << ":" << e.name << "(" << e.argument << ")";
    for (const engine::ProceduralTrack& t : clip.tracks)
      d << " [" << static_cast<int>(t.kind) << " '" << t.target << "' " << t.axis << " " << t.amplitude << " " << t.period
        << " " << t.phase << " " << t.scaleFrom << t.scaleTo << " " << t.colorFrom << t.colorTo << " "
        << static_cast<int>(t.ease) << "]";
    d << "}";
  }
  // A transition reads as from-trigger->to@exitTime, with a trailing s when it may lead to its own
  // state.
  for (const auto& t : controller.transitions())
    d << " " << t.from << "-" << t.trigger << "->" << t.to << "@" << t.exitTime << (t.canTransitionToSelf ? "s" : "");
}

// The checks are independent, not an else chain, so a component prints the fields of every listed
// type it derives from. A field that isn't printed here can change without the fingerprint
// noticing. Any change to the format alters the hashes and means recording them again.
void DumpComponent(Dump& d, const engine::Component& c, const std::string& indent) {
  d << indent << "  + " << ClassName(c) << " enabled=" << c.enabled();
  if (auto* rect = dynamic_cast<const engine::RectTransform*>(&c))
    d << " anchors=" << rect->anchorMin() << rect->anchorMax() << " pivot=" << rect->pivot()
      << " at=" << rect->anchoredPosition() << " size=" << rect->sizeDelta();
  if (auto* graphic = dynamic_cast<const engine::Graphic*>(&c))
    d << " color=" << graphic->color << " touches=" << graphic->raycastTarget;
  if (auto* image = dynamic_cast<const engine::Image*>(&c)) d << " sprite=" << image->sprite;
  if (auto* text = dynamic_cast<const engine::Text*>(&c))
    d << " text='" << text->text << "' size=" << text->fontSize << " align=" << static_cast<int>(text->alignment);
  if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&c))
    d << " mesh=" << mesh->mesh << " color=" << mesh->color << " shadow=" << mesh->blobShadow;
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c))
    d << " center=" << box->center << " size=" << box->size << " trigger=" << box->isTrigger;
  // Only the numbers of listeners are written, in the order click, press, release. What they call
  // isn't compared.
  if (auto* button = dynamic_cast<const engine::Button*>(&c))
    d << " listeners=" << button->onClick.persistent.size() << "/" << button->onPointerDown.persistent.size() << "/"
      << button->onPointerUp.persistent.size();
  if (auto* view = dynamic_cast<const engine::UiView*>(&c))
    d << " category=" << view->category << " showOn=" << view->showOn << " hideOn=" << view->hideOn;
  if (auto* source = dynamic_cast<const engine::AudioSource*>(&c))
    d << " clip=" << std::string(source->clipName()) << " group=" << static_cast<int>(source->group())
      << " loop=" << source->loop();
  if (auto* camera = dynamic_cast<const engine::Camera*>(&c)) d << " fov=" << camera->fieldOfView;
  if (auto* canvas = dynamic_cast<const engine::Canvas*>(&c))
    d << " mode=" << static_cast<int>(canvas->renderMode) << " order=" << canvas->sortingOrder;
  if (auto* particles = dynamic_cast<const engine::ParticleEffect*>(&c))
    d << " count=" << particles->count << " spread=" << particles->spreadAngle << " size=" << particles->startSize
      << " color=" << particles->startColor;
  // An animator with no controller adds nothing beyond its class name and enabled flag.
  if (auto* animator = dynamic_cast<const engine::Animator*>(&c); animator && animator->controller)
    DumpController(d, *animator->controller);
  if (auto* panel = dynamic_cast<const game::Panel*>(&c)) d << " type=" << static_cast<int>(panel->panelType);
  if (auto* touch = dynamic_cast<const game::PanelTouchCtr*>(&c))
    d << " half=" << static_cast<int>(touch->activePanelSubType);
  if (auto* slot = dynamic_cast<const game::Slot*>(&c))
    d << " type=" << static_cast<int>(slot->panelType) << " half=" << static_cast<int>(slot->panelSubType);
  if (auto* tile = dynamic_cast<const game::Instruction*>(&c))
    d << " type=" << static_cast<int>(tile->instructionType) << " image=" << tile->instructionImage;
  if (auto* mapLevel = dynamic_cast<const game::MapLevel*>(&c)) d << " level=" << mapLevel->level;
  if (auto* bridge = dynamic_cast<const game::IfTwoBridge*>(&c))
    d << " delay=" << bridge->randomTimeDelayMin << "-" << bridge->randomTimeDelayMax << " end=" << bridge->animStartEndDelay;
  if (auto* bridge = dynamic_cast<const game::IFBridgeCtr*>(&c))
    d << " delay=" << bridge->randomTimeDelayMin << "-" << bridge->randomTimeDelayMax;
  d << "\n";
}

// Writes the object, then its components, then its children, each in stored order. The indent of
// two spaces per level is what shows parentage: moving an object under its former sibling changes
// only the indentation, and so still changes the hash.
void DumpObject(Dump& d, const SceneObject& o, int depth, std::size_t& count) {
  // The counter is passed by reference through the recursion, so it covers the whole tree,
  // inactive objects included.
  ++count;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  d << indent << o.name << " tag=" << o.tag
    << " active=" << o.activeSelf() << " at=" << o.localPosition() << " rot=" << o.localRotation()
    << " scale=" << o.localScale() << "\n";
  for (std::size_t i = 0; i < o.componentCount(); ++i) DumpComponent(d, o.componentAt(i), indent);
  for (std::size_t i = 0; i < o.childCount(); ++i) DumpObject(d, *o.GetChild(i), depth + 1, count);
}

// The count is added to, not reset, so one counter can run over several scenes. The title line
// keeps an object that moves from one scene to another from producing the same text.
void DumpScene(Dump& d, const char* title, const engine::Scene& scene, std::size_t& count) {
  d << "## " << title << "\n";
  for (std::size_t i = 0; i < scene.rootCount(); ++i) DumpObject(d, scene.root(i), 0, count);
}

struct Fingerprint {
  std::size_t objects = 0;
  std::uint64_t hash = 0;
};

// 64-bit FNV-1a: xor in a byte, then multiply, with the product wrapping modulo 2^64. The loop
// reads unsigned char so that bytes above 127 aren't sign-extended, which would make the hash
// depend on the platform's char.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
  return h;
}

/// The scene loaded on its own in a fresh run: its objects, the run's persistent objects and the
/// templates it made.
Fingerprint Load(const std::string& name, std::string& dump) {
  // The log capture and the services are created before the runtime and destroyed after it, so
  // they are there for the whole life of the scene.
  engine::ScopedLogCapture log;
  engine::InMemoryServices services;
  engine::Runtime runtime;
  // All the scenes are registered but only the named one is loaded, so what is dumped comes from
  // that load alone.
  content::RegisterGameScenes(runtime, content::BuiltInContent());
  runtime.LoadSceneNow(name);
  Dump d;
  std::size_t count = 0;
  DumpScene(d, "scene", runtime.activeScene(), count);
  DumpScene(d, "persistent", runtime.persistentScene(), count);
  DumpScene(d, "templates", runtime.templates().scene(), count);
  dump = d.str();
  // The count covers all three parts, so an extra template or persistent object shows up even when
  // the scene itself is unchanged.
  return {count, Fnv1a(dump)};
}

// Only meshes listed here are checked. A new one has to be added by hand, and its line recorded.
const char* const kMeshes[] = {content::art::kMeshFloor,  content::art::kMeshWall,     content::art::kMeshRobot,
                               content::art::kMeshTreasure, content::art::kMeshCup,   content::art::kMeshStairs,
                               content::art::kMeshBridge, content::art::kMeshBridgeCtr, content::art::kMeshHazard,
                               content::art::kMeshInteractive, content::art::kMeshShelf};

// Level scenes come from the built-in content, so a new level joins the check by itself and fails
// it until its fingerprint is recorded.
std::vector<std::string> ShippedScenes() {
  std::vector<std::string> names{game::SettingsMtg::FIRST_SCENE_TO_LOAD, game::MenuMtg::MAIN_MENU};
  for (const content::LevelData& level : content::BuiltInContent().levels) names.push_back(level.scene);
  return names;
}

/// A mesh of the game's art, vertex by vertex.
Fingerprint MeshPrint(const char* name, std::string& dump) {
  content::art::InstallArt();
  const engine::Mesh* mesh = engine::Meshes().Find(name);
  Dump d;
  // A mesh that isn't found gives an empty dump and a count of 0, which fails against its recorded
  // line instead of crashing.
  if (mesh) {
    for (const engine::MeshVertex& v : mesh->vertices) d << v.position << v.normal << v.color << "\n";
    // Indices go into the hash but not into the count, so a change in the triangles alone shows up
    // only as a different hash.
    for (std::uint16_t i : mesh->indices) d << static_cast<int>(i) << " ";
  }
  dump = d.str();
  return {mesh ? mesh->vertices.size() : 0, Fnv1a(dump)};
}

std::map<std::string, Fingerprint> Recorded() {
  std::map<std::string, Fingerprint> out;
  // If the file can't be opened the loop never runs and the map comes back empty, which the test
  // checks for before comparing anything. For a name listed twice, the later line counts.
  std::ifstream in(ROBOT_SCENE_FINGERPRINTS);
  std::string name;
  Fingerprint f;
  while (in >> name >> f.objects >> std::hex >> f.hash >> std::dec) out[name] = f;
  return out;
}

TEST(SceneTrees, EveryShippedSceneMatchesItsRecordedFingerprint) {
  const char* dumpDir = std::getenv("ROBOT_SCENE_DUMP_DIR");
  const char* writeTo = std::getenv("ROBOT_WRITE_SCENE_FINGERPRINTS");
  const std::map<std::string, Fingerprint> recorded = Recorded();
  // When recording, the file may be missing or empty, since it is about to be written.
  if (!writeTo) {
    ASSERT_FALSE(recorded.empty()) << "no fingerprints in " << ROBOT_SCENE_FINGERPRINTS;
  }
  std::ostringstream written;
  std::vector<std::string> names = ShippedScenes();
  for (const char* mesh : kMeshes) names.push_back(std::string("mesh:") + mesh);
  for (const std::string& name : names) {
    std::string dump;
    const bool isMesh = name.starts_with("mesh:");
    // The 5 skips the "mesh:" prefix, leaving the bare name under which the mesh is looked up.
    const Fingerprint now = isMesh ? MeshPrint(name.c_str() + 5, dump) : Load(name, dump);
    // Written before any comparison, so the dumps are there even for scenes that fail. The folder
    // must already exist, as a file stream doesn't create it.
    if (dumpDir) std::ofstream(std::string(dumpDir) + "/" + name + ".txt") << dump;
    // Sixteen hex digits for 64 bits, plus the terminating zero. Leading zeros keep all the hashes
    // the same width.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(now.hash));
    // This has to match what Recorded() reads: name, decimal count, hex hash. The name is read up
    // to the next white space, so a scene or mesh name must not contain any.
    written << name << " " << now.objects << " " << hash << "\n";
    if (writeTo) continue;
    const auto it = recorded.find(name);
    if (it == recorded.end()) {
      ADD_FAILURE() << name << ": no fingerprint recorded";
      // The loop goes on after a missing or different fingerprint, so a single run lists every
      // scene that needs a look.
      continue;
    }
    // The count is checked apart from the hash to give a first hint: a different count means
    // something was added or removed, while a different hash alone points to a changed value, name
    // or order.
    EXPECT_EQ(now.objects, it->second.objects) << name << (isMesh ? ": vertices" : ": objects");
    EXPECT_EQ(now.hash, it->second.hash)
        << name << ": its objects, components or values changed (the comment at the top of this file says how to compare)";
  }
  // The file is opened only after every scene and mesh has been gone through, and is replaced as a
  // whole, so lines for scenes that no longer exist disappear.
  if (writeTo) std::ofstream(writeTo) << written.str();
}

}  // namespace
