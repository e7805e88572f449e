#include "stock/order_components.h"

#include "customers/customer_spawner.h"
#include "platform/runtime/component_type.h"
#include "stock/cart_line.h"
#include "stock/delivery_timer.h"
#include "stock/laptop.h"
#include "stock/open_sign.h"
#include "stock/order_store.h"

namespace sk {

void register_order_components(ComponentRegistry& registry) {
  registry.add<Customer_Manager>();
  registry.add<Customer_Handler>();
  registry.add<StoreManager>();
  registry.add<StoreHandler>();
  registry.add<productStore_Handler>();
  registry.add<productStore_HandlerElec>();
  registry.add<laptopshop>();
  registry.add<laptopshopElec>();
  registry.add<DeliveryUpdate_time>();
  registry.add<DeliveryUpdate_timeElec>();
  registry.add<ShopOpen_Close>();
  registry.add<ShopOpen_CloseElec>();
}

}  // namespace sk
