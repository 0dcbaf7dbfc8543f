/*
 * Puts the Market's ordering cart within reach of the console: one command adds boxes or
 * furniture, another pays for the order, and a state member reports the cart as JSON. The handlers
 * keep no state of their own and look up the cart singleton on each call, so in a scene without a
 * cart they answer with a failure, or with a null report. Limits, prices and payment stay with the
 * cart; the code here checks input and words the replies.
 */
#include "game/computer/OrderingCommands.h"

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "game/computer/MarketShoppingCart.h"
#include "game/core/CoreCommands.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/growth/ProductLicenseManager.h"

namespace tillwick {

namespace {
using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;
// Widening to double before rounding to two decimals keeps float noise out of the report, such as
// 1.10000002 for 1.1.
double Round(float v) { return tw::RoundHalfEven(double(v), 2); }

// Falls back to the kind and number, such as "product 12", when there is no id table or it does
// not know the id.
std::string LineName(int id, SalesType type) {
  IDManager* ids = IDManager::Instance();
  if (type == SalesType::SHELF) {
    const FurnitureSO* so = ids ? ids->FurnitureSO(id) : nullptr;
    return so ? so->FurnitureName : "furniture " + std::to_string(id);
  }
  const ProductSO* so = ids ? ids->ProductSO(id) : nullptr;
  return so ? so->ProductName : "product " + std::to_string(id);
}

Json Lines(const std::vector<std::shared_ptr<ItemQuantity>>& lines, SalesType type) {
  Json out = Json::array();
  for (const auto& line : lines) {
    if (!line) continue;
    int id = line->FirstItemID();
    float unit = MarketShoppingCart::UnitPrice(id, type);
    // The line total is rounded from the unrounded unit price, so it can differ from the printed
    // unit times the count: 1.126 x 3 reports unit 1.13 and total 3.38, not 3.39.
    out.push_back({{"id", id}, {"name", LineName(id, type)}, {"count", line->FirstItemCount()}, {"unit", Round(unit)},
                   {"total", Round(unit * float(line->FirstItemCount()))}});
  }
  return out;
}

Json State() {
  MarketShoppingCart* cart = MarketShoppingCart::Instance();
  // Becomes a JSON null, which tells a scene without a cart from a cart that is empty.
  if (!cart) return nullptr;
  Json j = Json::object();
  j["products"] = Lines(cart->Data().ProductInCarts, SalesType::PRODUCT);
  j["furniture"] = Lines(cart->Data().FurnituresInCarts, SalesType::SHELF);
  j["items"] = cart->ItemCountInCart();
  j["max"] = cart->m_MaxItemCount;
  j["orderTotal"] = Round(cart->OrderTotalPrice());
  j["shipping"] = Round(cart->CurrentShippingCost());
  j["total"] = Round(cart->Total());
  j["closed"] = cart->CloseMarket();
  j["canPurchase"] = cart->CanPurchase();
  return j;
}

CommandResult Add(const CommandArgs& args) {
  MarketShoppingCart* cart = MarketShoppingCart::Instance();
  IDManager* ids = IDManager::Instance();
  if (!cart || !ids) return CommandResult::Fail("there is no ordering cart in this scene");
  SalesType type = args.Text(0) == "furniture" ? SalesType::SHELF : SalesType::PRODUCT;
  long long id = args.Integer(1);
  long long count = args.Has(2) ? args.Integer(2) : 1;
  if (count < 1 || count > cart->m_MaxItemCount)
    return CommandResult::Fail("add 1 to " + std::to_string(cart->m_MaxItemCount) + " at a time");
  if (type == SalesType::SHELF) {
    // The range test comes before the cast, since an oversized number cut down to int could land
    // on the id of a real piece.
    if (id < 1 || id > INT32_MAX || !ids->FurnitureSO(int(id))) return CommandResult::Fail("there is no furniture " + args.Text(1));
  } else {
    ProductLicenseManager* licences = ProductLicenseManager::Instance();
    bool unlocked = false;
    // The comparison runs in long long, so an id beyond int matches nothing and the later casts
    // lose no digits. Without a licence manager no product counts as unlocked.
    if (licences)
      for (int p : licences->UnlockedProducts()) unlocked = unlocked || p == id;
    if (!unlocked) return CommandResult::Fail("product " + args.Text(1) + " is not unlocked for ordering");
  }
  // TryAddProduct returns false for a partial add as well as for none, so the amount comes from
  // the counts around it: from 18 to 20 after asking for 5 gives added = 2.
  int before = cart->ItemCountInCart();
  auto line = std::make_shared<ItemQuantity>();
  line->Products[int(id)] = int(count);
  bool whole = cart->TryAddProduct(line, type);
  int added = cart->ItemCountInCart() - before;
  std::string what = std::to_string(added) + " x " + LineName(int(id), type);
  if (added == 0) return CommandResult::Fail("the cart is full (" + std::to_string(before) + "/" + std::to_string(cart->m_MaxItemCount) + ")");
  return CommandResult::Done({"added " + what + (whole ? "" : " (the cart is now full)") + "; the cart holds " +
                              std::to_string(cart->ItemCountInCart()) + "/" + std::to_string(cart->m_MaxItemCount) +
                              " for " + PlainMoneyText(cart->Total())});
}

CommandResult Buy(const CommandArgs&) {
  MarketShoppingCart* cart = MarketShoppingCart::Instance();
  if (!cart) return CommandResult::Fail("there is no ordering cart in this scene");
  // Purchase gives the same false for an empty cart, closed ordering and too little money. Ruling
  // out the first two here leaves the balance as the reason to report below.
  if (cart->ItemCountInCart() == 0) return CommandResult::Fail("the cart is empty");
  if (cart->CloseMarket() || cart->TooLateToOrderGoods()) return CommandResult::Fail("Ordering is closed until tomorrow");
  // Read before the purchase, so the reply quotes the price of the order as it stood when it was
  // tried.
  float total = cart->Total();
  if (!cart->Purchase()) return CommandResult::Fail("the order costs " + PlainMoneyText(total) + ", more than the balance");
  return CommandResult::Done({"paid " + PlainMoneyText(total) + "; the boxes are at the delivery point"});
}
}  // namespace

void RegisterOrderingCommands(tw::CommandRegistry& registry) {
  registry.Register("cart.add", "puts boxes of a product or pieces of furniture in the ordering cart, as a Market row's Add",
                    {CommandArg::OneOf("KIND", {"product", "furniture"}), CommandArg::Integer("ID"), CommandArg::Integer("N", true)},
                    Add);
  registry.Register("cart.buy", "pays for the ordering cart and has it delivered, as its Purchase button", {}, Buy);
  registry.AddStateMember("cart", State);
}

}  // namespace tillwick
