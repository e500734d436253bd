// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TCollection.h"

#include <utility>

TCollection::TCollection(TItemFactory makeItem, QObject* parent) : QObject(parent), makeItem_(std::move(makeItem))
{
}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem* TCollection::Item(int index) const
{
    // An index below zero or at or past Count() gives null instead of failing.
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add()
{
    // Items come from the factory when one was given, otherwise as plain TCollectionItem. The
    // collection becomes each item's QObject parent.
    TCollectionItem* item = makeItem_ ? makeItem_() : new TCollectionItem;
    item->setParent(this);
    items_.push_back(item);
    return item;
}

void TCollection::Clear()
{
    SetCount(0);
}

// Deletes items from the end until the count fits, then appends through Add, so new items also
// come from the factory. A negative count empties the collection and adds nothing, so SetCount(-1)
// acts like Clear.
void TCollection::SetCount(int count)
{
    while (Count() > count && !items_.empty()) {
        delete items_.back();
        items_.pop_back();
    }
    while (Count() < count)
        Add();
}
