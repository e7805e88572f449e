#include "core/stored_keys.h"

namespace sk {
namespace {
StoredKeys make_keys(Mode mode) {
  const std::string s{profile_of(mode).key_suffix};
  return StoredKeys{
      .guideplayer = "guideplayer" + s,
      .Totalcash = "Totalcash" + s,
      .TotalEnergy = "TotalEnergy" + s,
      .progrescash = "progrescash" + s,
      .levelno = "levelno" + s,
      .checkInCounter = "checkInCounter" + s,
      .shopopen = "shopopen" + s,
      .StartScene = "StartScene" + s,
      .timeconsume = "timeconsume" + s,
      .RateUs = "RateUs",
      .deliveryboxes = "deliveryboxes" + s,
      .deliverytime = "deliverytime" + s,
  };
}
}  // namespace

const StoredKeys& keys_for(Mode mode) {
  static const StoredKeys grocery = make_keys(Mode::grocery);
  static const StoredKeys electronics = make_keys(Mode::electronics);
  return mode == Mode::electronics ? electronics : grocery;
}

}  // namespace sk
