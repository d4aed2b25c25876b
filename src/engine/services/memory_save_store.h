#pragma once
// A save store that keeps its values in memory only: for tests and runs that must not touch disk.
#include "engine/services/document_save_store.h"

namespace engine {

class MemorySaveStore final : public DocumentSaveStore {
 public:
  MemorySaveStore() : DocumentSaveStore("memory") {}

  /// Replaces the values by a JSON object as the file would hold it; false (and nothing changed) when
  /// text is not one. Lets a test start from a given stored state.
  bool ResetFromJson(std::string_view text) { return !document().Parse(text).has_value(); }
  /// The values as the file backend would write them.
  std::string Json() const { return document().Dump(); }

 protected:
  bool Write(const SaveDocument&) override { return true; }
};

}  // namespace engine
