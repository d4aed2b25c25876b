#include "engine/services/document_save_store.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/frame_end_hooks.h"

namespace engine {
namespace {

// Every store alive in the process. Never destroyed: the exit handler reads it after static
// objects are gone.
std::vector<DocumentSaveStore*>& LiveStores() {
  static auto* stores = new std::vector<DocumentSaveStore*>();
  return *stores;
}

void WriteChangesOfEveryStore() {
  for (DocumentSaveStore* store : LiveStores()) store->WriteChanges();
}

void WriteEverythingAtExit() {
  for (DocumentSaveStore* store : LiveStores()) store->Save();
}

}  // namespace

DocumentSaveStore::DocumentSaveStore(std::string source) : document_(std::move(source)) {
  // Registered by the first store: exit() skips the destructors of stores on the stack.
  static const bool hooked = [] {
    AddFrameEndHook(&WriteChangesOfEveryStore);
    std::atexit(&WriteEverythingAtExit);
    return true;
  }();
  static_cast<void>(hooked);
  LiveStores().push_back(this);
}

DocumentSaveStore::~DocumentSaveStore() {
  // The backend's destructor has written what was left; Write() is no longer callable here.
  std::vector<DocumentSaveStore*>& stores = LiveStores();
  stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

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
  return Changed();
}

bool DocumentSaveStore::SaveInt(std::string_view key, int value) {
  document_.SetInt(key, value);
  return Changed();
}

bool DocumentSaveStore::SaveIntArray(std::string_view key, const std::vector<int>& value) {
  document_.SetIntArray(key, value);
  return Changed();
}

bool DocumentSaveStore::HasKey(std::string_view key) const { return document_.Has(key); }

bool DocumentSaveStore::Save() { return unwritten_ ? WriteNow() : true; }

void DocumentSaveStore::WriteChanges() {
  if (due_) WriteNow();
}

bool DocumentSaveStore::Changed() {
  unwritten_ = true;
  due_ = true;
  return !lastWriteFailed_;
}

bool DocumentSaveStore::WriteNow() {
  due_ = false;
  lastWriteFailed_ = !Write(document_);
  unwritten_ = lastWriteFailed_;
  return !lastWriteFailed_;
}

}  // namespace engine
