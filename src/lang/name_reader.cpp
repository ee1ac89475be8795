/*
 * Takes one item per call off the front of the shared argument text, so a list is read by calling
 * again until item.last is set. The item is removed before its name is checked, so a refused name
 * is already gone from the text.
 */
#include "lang/name_reader.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/names.h"
#include "lang/text_scan.h"

namespace kv {

namespace {

constexpr int kBadName = 122;
constexpr int kNameTooLong = 123;

}  // namespace

bool ReadName(Runtime& rt, NameItem& item) {
  KString& args = rt.interp.args;
  int comma = FindAtDepthZero(args.view(), rt.functions, ',');
  item.last = comma < 0;
  // Copied before eraseFront changes the buffer, since name below is a view into this text.
  KString text(Trim(args.view().substr(0, item.last ? args.size() : static_cast<size_t>(comma))));
  args.eraseFront(item.last ? args.size() : comma + 1);
  rt.result.endOfList = item.last;
  UpperCase(text);

  std::string_view name = text.view();
  item.hasDimensions = !name.empty() && name.back() == ']';
  item.dimensions.clear();
  if (item.hasDimensions) {
    size_t open = name.find('[');
    if (open == std::string_view::npos) {
      FatalError(rt, kBadName, name);
      return false;
    }
    // For A%[2,3] open is 2 and the size 7, so the 3 characters 2,3 are kept.
    item.dimensions.assign(Trim(name.substr(open + 1, name.size() - open - 2)));
    name = Trim(name.substr(0, open));
  }
  item.name.assign(name);
  VarKind kind = KindOfName(name);
  if (kind == VarKind::None || (kind == VarKind::Area && item.hasDimensions) ||
      name.find(' ') != std::string_view::npos) {
    FatalError(rt, kBadName, name);
    return false;
  }
  if (name.size() > kMaxNameLength) {
    FatalError(rt, kNameTooLong, name);
    return false;
  }
  return true;
}

}  // namespace kv
