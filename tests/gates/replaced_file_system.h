#pragma once
// For code that reaches the disk through engine::RealFileSystem() with no way to pass another
// (engine::Files and what stands on it): the gate executable is linked with
// --wrap=_ZN6engine14RealFileSystemEv, so every such call comes here and answers the file system
// installed for the moment, or the real one.
#include "engine/services/file_system.h"

namespace gates {

/// The real POSIX file system, whatever is installed.
engine::FileSystem& UnreplacedFileSystem();

/// Installs fs as RealFileSystem() while it lives.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(engine::FileSystem& fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  engine::FileSystem* previous_;
};

}  // namespace gates
