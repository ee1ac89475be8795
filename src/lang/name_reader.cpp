/*
 * Takes names off a list one at a time. CutName shortens a view and checks the item without
 * raising anything; ReadName then removes the same stretch from the argument text, sets the
 * end-of-list flag and raises the error.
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

int CutName(std::string_view& list, const FunctionTable& functions, NameItem& item) {
  const int comma = FindAtDepthZero(list, functions, ',');
  item.last = comma < 0;
  KString text(Trim(list.substr(0, item.last ? list.size() : static_cast<size_t>(comma))));
  // Done before the checks, so a refused item is consumed as well and the next call starts behind
  // its comma.
  list.remove_prefix(item.last ? list.size() : static_cast<size_t>(comma) + 1);
  UpperCase(text);

  std::string_view name = text.view();
  item.hasDimensions = !name.empty() && name.back() == ']';
  item.dimensions.clear();
  if (item.hasDimensions) {
    size_t open = name.find('[');
    if (open == std::string_view::npos) {
      item.name = text;
      return kBadName;
    }
    // N%[ 5 ] has size 7 and open 2: the 3 characters between the brackets trim to 5.
    item.dimensions.assign(Trim(name.substr(open + 1, name.size() - open - 2)));
    name = Trim(name.substr(0, open));
  }
  item.name.assign(name);
  VarKind kind = KindOfName(name);
  if (kind == VarKind::None || (kind == VarKind::Area && item.hasDimensions) ||
      name.find(' ') != std::string_view::npos)
    return kBadName;
  // The limit counts the suffix but not the brackets.
  if (name.size() > kMaxNameLength) return kNameTooLong;
  return 0;
}

bool ReadName(Runtime& rt, NameItem& item) {
  KString& args = rt.interp.args;
  std::string_view rest = args.view();
  const int error = CutName(rest, rt.functions, item);
  args.eraseFront(args.size() - static_cast<int>(rest.size()));
  rt.result.endOfList = item.last;
  if (error != 0) {
    FatalError(rt, error, item.name.view());
    return false;
  }
  return true;
}

}  // namespace kv
