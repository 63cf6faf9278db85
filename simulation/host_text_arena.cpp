/*
 * Pairs every allocation with one free. Both HandOut overloads make a zero-filled copy and record
 * it through Keep; a pointer leaves the list singly in Reclaim or with all the others in Release.
 * The lock covers only the list, so the frees run outside it.
 */
#include "simulation/host_text_arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

HostTextArena::~HostTextArena() { Release(); }

void* HostTextArena::Keep(void* text) {
  if (text == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(lock_);
  texts_.push_back(text);
  return text;
}

LPWSTR HostTextArena::HandOut(std::wstring_view text, size_t capacity) {
  // "abc" with capacity 0 gives max(0, 4) = 4, so the zero fill always leaves a terminator.
  const size_t characters = std::max(capacity, text.size() + 1);
  auto* copy = static_cast<wchar_t*>(std::calloc(characters, sizeof(wchar_t)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
  return static_cast<LPWSTR>(Keep(copy));
}

LPSTR HostTextArena::HandOut(std::string_view text) {
  auto* copy = static_cast<char*>(std::calloc(text.size() + 1, 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  return static_cast<LPSTR>(Keep(copy));
}

void HostTextArena::Reclaim(void* text) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The text taken back is almost always the newest.
    auto found = std::find(texts_.rbegin(), texts_.rend(), text);
    if (found == texts_.rend()) return;
    // base() points one past the element a reverse iterator names, hence the extra step.
    texts_.erase(std::next(found).base());
  }
  std::free(text);
}

void HostTextArena::Release() {
  std::vector<void*> texts;
  {
    std::lock_guard<std::mutex> guard(lock_);
    texts.swap(texts_);
  }
  for (void* text : texts) std::free(text);
}

size_t HostTextArena::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return texts_.size();
}
