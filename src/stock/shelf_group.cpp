#include "stock/shelf_group.h"

namespace sk {

template <Mode M>
void ShelfGroupT<M>::visit(FieldVisitor& v) {
  v("shelfs", shelfs);
}

template class ShelfGroupT<Mode::grocery>;
template class ShelfGroupT<Mode::electronics>;

}  // namespace sk
