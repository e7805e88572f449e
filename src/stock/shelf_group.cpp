/*
 * Hands a customer stop's list of shelves to the field visitor.
 */
#include "stock/shelf_group.h"

namespace sk {

template <Mode M>
void ShelfGroupT<M>::visit(FieldVisitor& v) {
  v("shelves_of_group", shelves_of_group);
}

template class ShelfGroupT<Mode::grocery>;
template class ShelfGroupT<Mode::electronics>;

}  // namespace sk
