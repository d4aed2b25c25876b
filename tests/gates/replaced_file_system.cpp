#include "replaced_file_system.h"

namespace {
engine::FileSystem* installed = nullptr;
}  // namespace

// The linker's names for engine::RealFileSystem() under --wrap: calls go to __wrap_, and __real_
// is the original.
extern "C" engine::FileSystem& __real__ZN6engine14RealFileSystemEv();
extern "C" engine::FileSystem& __wrap__ZN6engine14RealFileSystemEv() {
  return installed ? *installed : __real__ZN6engine14RealFileSystemEv();
}

namespace gates {

engine::FileSystem& UnreplacedFileSystem() { return __real__ZN6engine14RealFileSystemEv(); }

ScopedFileSystem::ScopedFileSystem(engine::FileSystem& fs) : previous_(installed) { installed = &fs; }
ScopedFileSystem::~ScopedFileSystem() { installed = previous_; }

}  // namespace gates
