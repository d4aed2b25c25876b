#include "engine/services/document_save_store.h"

namespace engine {

bool DocumentSaveStore::LoadBool(std::string_view key, bool defaultValue) const {
  return document_.GetBool(key, defaultValue);
}

int DocumentSaveStore::LoadInt(std::string_view key, int defaultValue) const {
  return document_.GetInt(key, defaultValue);
}

std::vector<int> DocumentSaveStore::LoadIntArray(std::string_view key,
                                                 const std::vector<int>& defaultValue) const {
  return document_.GetIntArray(key, defaultValue);
}

bool DocumentSaveStore::SaveBool(std::string_view key, bool value) {
  document_.SetBool(key, value);
  return WriteThrough();
}

bool DocumentSaveStore::SaveInt(std::string_view key, int value) {
  document_.SetInt(key, value);
  return WriteThrough();
}

bool DocumentSaveStore::SaveIntArray(std::string_view key, const std::vector<int>& value) {
  document_.SetIntArray(key, value);
  return WriteThrough();
}

bool DocumentSaveStore::HasKey(std::string_view key) const { return document_.Has(key); }

bool DocumentSaveStore::Save() { return unwritten_ ? WriteThrough() : true; }

bool DocumentSaveStore::WriteThrough() {
  unwritten_ = !Write(document_);
  return !unwritten_;
}

}  // namespace engine
