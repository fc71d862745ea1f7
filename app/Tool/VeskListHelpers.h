#pragma once
// Tables, collections and scroll views: registering a cell or header class under its own name, and scrolling
// to an edge.
//
// The reuse identifier is the class's name without its namespace (VeskHistoryCell for app::VeskHistoryCell).
// The scroll helpers set the content offset to the edge with the content insets taken into account and keep
// the other coordinate: top y = −top inset, bottom y = content height − bounds height + bottom inset, left
// x = −left inset, right x = content width − bounds width + right inset (a content smaller than the bounds
// gives an offset before the start for bottom and right).
#include <string>
#include <typeinfo>

#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

// The type's own name without its namespaces ("Foo" of ns::Foo).
std::string reuseIdentifierOfType(const std::type_info& type);

template <class Cell>
void registerWithCellWithClass(platform::TableView& table) {
    table.registerCellClass<Cell>(reuseIdentifierOfType(typeid(Cell)));
}
template <class Cell>
void registerCell(platform::CollectionView& collection) {
    collection.registerClass<Cell>(reuseIdentifierOfType(typeid(Cell)));
}
template <class View>
void registerSectionHeader(platform::CollectionView& collection) {
    collection.registerClassForSupplementaryView<View>(platform::kCollectionElementKindSectionHeader,
                                                       reuseIdentifierOfType(typeid(View)));
}
template <class View>
void registerSectionFooter(platform::CollectionView& collection) {
    collection.registerClassForSupplementaryView<View>(platform::kCollectionElementKindSectionFooter,
                                                       reuseIdentifierOfType(typeid(View)));
}

void scrollToTop(platform::ScrollView& scroll, bool animated);
void scrollToBottom(platform::ScrollView& scroll, bool animated);
void scrollToLeft(platform::ScrollView& scroll, bool animated);
void scrollToRight(platform::ScrollView& scroll, bool animated);
