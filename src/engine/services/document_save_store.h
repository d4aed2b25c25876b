#pragma once
// A save store whose values live in a SaveDocument; a backend only says how the document is written.
#include "engine/services/save_document.h"
#include "engine/services/save_store.h"

namespace engine {

/// Every live store is written at the end of each frame in which it changed (the runtime's frame
/// end hook), when the process exits, and by its backend's destructor. A failed write is tried
/// again with the next change or Save(), not every frame.
class DocumentSaveStore : public SaveStore {
 public:
  ~DocumentSaveStore() override;
  DocumentSaveStore(const DocumentSaveStore&) = delete;
  DocumentSaveStore& operator=(const DocumentSaveStore&) = delete;

  bool LoadBool(std::string_view key, bool defaultValue) const override;
  int LoadInt(std::string_view key, int defaultValue) const override;
  std::vector<int> LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const override;

  bool SaveBool(std::string_view key, bool value) override;
  bool SaveInt(std::string_view key, int value) override;
  bool SaveIntArray(std::string_view key, const std::vector<int>& value) override;

  bool HasKey(std::string_view key) const override;
  bool Save() override;

  /// Writes the changes made since the last write attempt; the frame end calls it for every store.
  void WriteChanges();

 protected:
  explicit DocumentSaveStore(std::string source);
  /// Writes the whole document to storage; logs its own error line and returns false on failure.
  virtual bool Write(const SaveDocument& document) = 0;
  SaveDocument& document() { return document_; }
  const SaveDocument& document() const { return document_; }

 private:
  bool Changed();
  bool WriteNow();

  SaveDocument document_;
  bool unwritten_ = false;  // storage lacks a change
  bool due_ = false;        // a change since the last write attempt
  bool lastWriteFailed_ = false;
};

}  // namespace engine
