// Containers that cross the plug-in boundary, and small helpers over them.
//
// Both sides lay these out identically whatever standard library they use:
// - a list is {sentinel node pointer, element count}; its nodes form a doubly
//   linked ring through the sentinel, each node {next, previous, element}; an
//   empty list's sentinel points to itself and the first element is the
//   sentinel's next;
// - a vector is {first element, past the last element, past the storage}.
// Storage comes from malloc and goes back through free: the one process heap
// that the host and every model share, so either side may free what the
// other allocated. Elements are plain records; freeing a node never frees
// strings its element points to.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "records.h"

template <typename T>
struct LISTNODE {
  LISTNODE* next;
  LISTNODE* prev;
  T element;
};

// A list whose `head` is NULL owns no storage yet; the helpers below treat it
// as empty and give it a sentinel on its first append.
template <typename T>
struct RINGLIST {
  LISTNODE<T>* head;  // the sentinel
  UINT64 count;
};

template <typename T>
struct HEAPVECTOR {
  T* first;
  T* last;
  T* end;
};

typedef LISTNODE<ITEMDATA> ITEMNODE;
typedef RINGLIST<ITEMDATA> ITEMLIST;  // rows of a model table
typedef LISTNODE<PINSTATE*> PINNODE;
typedef RINGLIST<PINSTATE*> PINLIST;  // a bus: pin i carries bit i
typedef HEAPVECTOR<BYTE> BYTEVECTOR;
typedef HEAPVECTOR<POINT2D> POINT2DVECTOR;

static_assert(sizeof(ITEMLIST) == 16 && sizeof(PINLIST) == 16);
static_assert(offsetof(ITEMLIST, head) == 0 && offsetof(ITEMLIST, count) == 8);
static_assert(sizeof(ITEMNODE) == 48 && sizeof(PINNODE) == 24);
static_assert(offsetof(ITEMNODE, next) == 0 && offsetof(ITEMNODE, prev) == 8);
static_assert(offsetof(ITEMNODE, element) == 16 && offsetof(PINNODE, element) == 16);
static_assert(sizeof(BYTEVECTOR) == 24 && sizeof(POINT2DVECTOR) == 24);
static_assert(offsetof(BYTEVECTOR, first) == 0 && offsetof(BYTEVECTOR, last) == 8);
static_assert(offsetof(BYTEVECTOR, end) == 16);

// Gives the list an empty ring (a new sentinel), dropping whatever `head`
// held before. FALSE when out of memory; the list then owns no storage.
template <typename T>
inline BOOL ListInit(RINGLIST<T>* list) {
  LISTNODE<T>* sentinel = static_cast<LISTNODE<T>*>(std::calloc(1, sizeof(LISTNODE<T>)));
  list->head = sentinel;
  list->count = 0;
  if (sentinel == NULL) return FALSE;
  sentinel->next = sentinel;
  sentinel->prev = sentinel;
  return TRUE;
}

// Appends a copy of `element` at the back; the new node, or NULL when out of
// memory (the list is then unchanged).
template <typename T>
inline LISTNODE<T>* ListAppend(RINGLIST<T>* list, const T& element) {
  static_assert(std::is_trivially_copyable_v<T>, "list elements are plain records");
  if (list->head == NULL && !ListInit(list)) return NULL;
  LISTNODE<T>* node = static_cast<LISTNODE<T>*>(std::malloc(sizeof(LISTNODE<T>)));
  if (node == NULL) return NULL;
  node->element = element;
  node->next = list->head;
  node->prev = list->head->prev;
  node->prev->next = node;
  list->head->prev = node;
  ++list->count;
  return node;
}

// Iteration: for (node = ListFirst(&l); node != ListEnd(&l); node = node->next).
template <typename T>
inline LISTNODE<T>* ListFirst(const RINGLIST<T>* list) {
  return list->head == NULL ? NULL : list->head->next;
}

template <typename T>
inline LISTNODE<T>* ListEnd(const RINGLIST<T>* list) {
  return list->head;
}

// Unlinks and frees one element node of the list.
template <typename T>
inline void ListErase(RINGLIST<T>* list, LISTNODE<T>* node) {
  node->prev->next = node->next;
  node->next->prev = node->prev;
  std::free(node);
  --list->count;
}

// Frees every element node; the sentinel stays, so the list is empty.
template <typename T>
inline void ListClear(RINGLIST<T>* list) {
  if (list->head == NULL) return;
  LISTNODE<T>* node = list->head->next;
  while (node != list->head) {
    LISTNODE<T>* next = node->next;
    std::free(node);
    node = next;
  }
  list->head->next = list->head;
  list->head->prev = list->head;
  list->count = 0;
}

// Frees every node and the sentinel; the list then owns no storage.
template <typename T>
inline void ListFree(RINGLIST<T>* list) {
  ListClear(list);
  std::free(list->head);
  list->head = NULL;
}

template <typename T>
inline UINT64 VectorSize(const HEAPVECTOR<T>* vector) {
  return static_cast<UINT64>(vector->last - vector->first);
}

// Brings the vector to `size` elements: new elements are zero bytes, removed
// ones are dropped from the back. FALSE when out of memory (the vector is
// then unchanged).
template <typename T>
inline BOOL VectorResize(HEAPVECTOR<T>* vector, UINT64 size) {
  static_assert(std::is_trivially_copyable_v<T>, "vector elements are plain records");
  UINT64 old_size = VectorSize(vector);
  UINT64 capacity = static_cast<UINT64>(vector->end - vector->first);
  if (size > capacity) {
    UINT64 grown = capacity * 2 > size ? capacity * 2 : size;
    if (grown > SIZE_MAX / sizeof(T)) return FALSE;
    T* storage = static_cast<T*>(std::realloc(vector->first, grown * sizeof(T)));
    if (storage == NULL) return FALSE;
    vector->first = storage;
    vector->end = storage + grown;
  }
  if (size > old_size) std::memset(vector->first + old_size, 0, (size - old_size) * sizeof(T));
  vector->last = vector->first + size;
  return TRUE;
}

// Appends a copy of `value`; FALSE when out of memory.
template <typename T>
inline BOOL VectorPush(HEAPVECTOR<T>* vector, const T& value) {
  if (!VectorResize(vector, VectorSize(vector) + 1)) return FALSE;
  vector->last[-1] = value;
  return TRUE;
}

// Frees the storage; the vector is then empty and owns nothing.
template <typename T>
inline void VectorFree(HEAPVECTOR<T>* vector) {
  std::free(vector->first);
  vector->first = NULL;
  vector->last = NULL;
  vector->end = NULL;
}
