#pragma once
// A save store whose values live in a SaveDocument; a backend only says how the document is written.
#include "engine/services/save_document.h"
#include "engine/services/save_store.h"

namespace engine {

class DocumentSaveStore : public SaveStore {
 public:
  bool LoadBool(std::string_view key, bool defaultValue) const override;
  int LoadInt(std::string_view key, int defaultValue) const override;
  std::vector<int> LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const override;

  bool SaveBool(std::string_view key, bool value) override;
  bool SaveInt(std::string_view key, int value) override;
  bool SaveIntArray(std::string_view key, const std::vector<int>& value) override;

  bool HasKey(std::string_view key) const override;
  bool Save() override;

 protected:
  explicit DocumentSaveStore(std::string source) : document_(std::move(source)) {}
  /// Writes the whole document to storage; logs its own error line and returns false on failure.
  virtual bool Write(const SaveDocument& document) = 0;
  SaveDocument& document() { return document_; }
  const SaveDocument& document() const { return document_; }

 private:
  bool WriteThrough();

  SaveDocument document_;
  bool unwritten_ = false;  // a change that storage does not hold yet
};

}  // namespace engine
