// Memos of the current record: @MEMOREAD fills the list buffer with a memo's lines,
// @MEMOWRITE stores the list buffer as the memo of a field. Memo texts are never
// converted between character sets.
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/memo.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/list_buffer.h"

namespace kv {

namespace {

constexpr int32_t kNotAMemoField = -1;

// The runtime's list buffer, as the list memos are read into and written from.
class ListBufferText final : public db::TextList {
 public:
  explicit ListBufferText(ListBuffer& list) : list_(list) {}
  void clear() override { list_.clear(); }
  bool append(std::string_view text) override { return list_.append(text); }
  int count() const override { return list_.count(); }
  std::string_view at(int index) const override { return list_.at(index).view(); }

 private:
  ListBuffer& list_;
};

// @MEMOREAD(field name): -1 for a field that is no memo field (the list buffer is left
// alone); otherwise the memo's lines wrapped at 80 characters go into the list buffer and
// the result is the memo result. A field without a memo gives 0: the memo result of
// some other memo read before would mean nothing here.
void MemoReadFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  const KString name = db::ReadTextArgument(rt, ')', kString);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, kNotAMemoField);
  const KString field = db::FieldGet(*t, name.view());
  if (t->lastField.type != 'M') {
    db::ReportAsWarning(rt);
    return db::ReturnInteger(rt, kNotAMemoField);
  }
  ListBufferText list(rt.list);
  db::Memo_Read(*t, field.view(), list);
  db::ReportAsWarning(rt);
  db::ReturnInteger(rt, t->memoStart == 0 ? 0 : t->memoResult);
}

// @MEMOWRITE(field name): the list buffer becomes the field's memo (in its old place when
// it fits there) and the field gets the memo's block number; @RECORDWRITE stores it.
void MemoWriteFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  const KString name = db::ReadTextArgument(rt, ')', kString);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  const KString field = db::FieldGet(*t, name.view());
  if (t->lastField.type != 'M') {
    db::ReportAsWarning(rt);
    return db::ReturnInteger(rt, 0);
  }
  db::Memo_Measure(*t, field.view());
  const KString block = db::Memo_Write(*t, ListBufferText(rt.list));
  db::FieldPut(*t, name.view(), block.view());
  db::ReturnInteger(rt, db::ReportAsWarning(rt) ? 0 : 1);
}

const FunctionEntry kMemoFunctions[] = {
    {Code(Fn::kMEMOREAD), MemoReadFunction},
    {Code(Fn::kMEMOWRITE), MemoWriteFunction},
};

}  // namespace

void RegisterMemoFunctions(FunctionTable& table) { table.add(kMemoFunctions); }

}  // namespace kv
