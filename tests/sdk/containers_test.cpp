/*
 * Exercises the SDK's linked list and growable vector through their functions and their raw
 * fields. The list is a ring closed by a sentinel node at head, and the two helpers read it in
 * opposite directions, so a link broken either way shows up. The vector tests look at first, last
 * and end directly. A test that fills a container also frees it before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sdk/kestrolin_sdk.h"

namespace {

std::vector<INT> ForwardIds(const ITEMLIST& list) {
  std::vector<INT> ids;
  for (ITEMNODE* node = ListFirst(&list); node != ListEnd(&list); node = node->next)
    ids.push_back(node->element.id);
  return ids;
}

// Starts at head->prev, the last element, and stops at the sentinel. It reads through head, so the
// list must already have its ring; a zeroed list has none.
std::vector<INT> BackwardIds(const ITEMLIST& list) {
  std::vector<INT> ids;
  for (ITEMNODE* node = list.head->prev; node != list.head; node = node->prev)
    ids.push_back(node->element.id);
  return ids;
}

ITEMDATA Row(INT id) { return ITEMDATA{id, nullptr, nullptr, nullptr}; }

// The ring is made explicitly here; the other tests start from a zeroed list and rely on the first
// ListAppend to make it.
TEST(ContractList, EmptyRingPointsAtItsSentinel) {
  ITEMLIST list;
  ASSERT_TRUE(ListInit(&list));
  EXPECT_EQ(list.head->next, list.head);
  EXPECT_EQ(list.head->prev, list.head);
  EXPECT_EQ(list.count, 0u);
  EXPECT_EQ(ListFirst(&list), ListEnd(&list));
  ListFree(&list);
  EXPECT_EQ(list.head, nullptr);
}

TEST(ContractList, AppendLinksBothWaysInOrder) {
  ITEMLIST list = {};
  for (INT id : {-1, -2, 1, 2}) ASSERT_NE(ListAppend(&list, Row(id)), nullptr);
  EXPECT_EQ(list.count, 4u);
  EXPECT_EQ(ForwardIds(list), (std::vector<INT>{-1, -2, 1, 2}));
  EXPECT_EQ(BackwardIds(list), (std::vector<INT>{2, 1, -2, -1}));
  ListFree(&list);
}

// The node holds the same address as the caller's array, and ListFree must leave that array alone:
// it lives on the stack, so the owner of a string stays whoever made it.
TEST(ContractList, AppendCopiesTheRecordWithoutItsStrings) {
  wchar_t name[] = L"PC";
  ITEMLIST list = {};
  ITEMNODE* node = ListAppend(&list, ITEMDATA{1, name, nullptr, nullptr});
  EXPECT_EQ(node->element.name, name);
  ListFree(&list);
  EXPECT_STREQ(name, L"PC");
}

TEST(ContractList, EraseUnlinksOneNode) {
  ITEMLIST list = {};
  ListAppend(&list, Row(1));
  ITEMNODE* middle = ListAppend(&list, Row(2));
  ListAppend(&list, Row(3));
  // Erasing the middle node must change both neighbours, next of 1 and prev of 3, hence the check
  // in both directions.
  ListErase(&list, middle);
  EXPECT_EQ(list.count, 2u);
  EXPECT_EQ(ForwardIds(list), (std::vector<INT>{1, 3}));
  EXPECT_EQ(BackwardIds(list), (std::vector<INT>{3, 1}));
  ListFree(&list);
}

TEST(ContractList, ClearKeepsAReusableEmptyRing) {
  ITEMLIST list = {};
  ListAppend(&list, Row(1));
  ListAppend(&list, Row(2));
  ITEMNODE* sentinel = list.head;
  ListClear(&list);
  EXPECT_EQ(list.head, sentinel);
  EXPECT_EQ(list.count, 0u);
  EXPECT_EQ(ForwardIds(list), std::vector<INT>{});
  ListAppend(&list, Row(7));
  EXPECT_EQ(ForwardIds(list), std::vector<INT>{7});
  ListFree(&list);
}

TEST(ContractList, ListWithoutStorageIsEmpty) {
  PINLIST bus = {};
  EXPECT_EQ(ListFirst(&bus), ListEnd(&bus));
  ListClear(&bus);
  ListFree(&bus);
  EXPECT_EQ(bus.head, nullptr);
}

TEST(ContractList, BusHoldsPinPointers) {
  PINSTATE pins[3] = {};
  PINLIST bus = {};
  for (PINSTATE& pin : pins) ListAppend(&bus, &pin);
  int index = 0;
  for (PINNODE* node = ListFirst(&bus); node != ListEnd(&bus); node = node->next)
    EXPECT_EQ(node->element, &pins[index++]);
  // Without this count, a walk that ended too early would pass with fewer comparisons.
  EXPECT_EQ(index, 3);
  ListFree(&bus);
}

TEST(ContractVector, PushGrowsAndKeepsValues) {
  POINT2DVECTOR points = {};
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(VectorPush(&points, POINT2D{double(i), -double(i)}));
  ASSERT_EQ(VectorSize(&points), 1000u);
  // The distance from first to end is the capacity in elements, which may exceed the 1000 in use.
  EXPECT_GE(points.end - points.first, 1000);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(points.first[i].x, i);
    EXPECT_EQ(points.first[i].y, -i);
  }
  VectorFree(&points);
  EXPECT_EQ(points.first, nullptr);
  EXPECT_EQ(VectorSize(&points), 0u);
}

TEST(ContractVector, ResizeZeroFillsGrowthAndKeepsPrefixOnShrink) {
  BYTEVECTOR bytes = {};
  ASSERT_TRUE(VectorPush(&bytes, BYTE{7}));
  ASSERT_TRUE(VectorResize(&bytes, 4));
  EXPECT_EQ(std::vector<BYTE>(bytes.first, bytes.last), (std::vector<BYTE>{7, 0, 0, 0}));
  // The 9 is a marker: after shrinking to 2 and growing back to 4, index 3 must read 0 again and
  // not the old byte.
  bytes.first[3] = 9;
  ASSERT_TRUE(VectorResize(&bytes, 2));
  ASSERT_TRUE(VectorResize(&bytes, 4));
  EXPECT_EQ(std::vector<BYTE>(bytes.first, bytes.last), (std::vector<BYTE>{7, 0, 0, 0}));
  VectorFree(&bytes);
}

}  // namespace
