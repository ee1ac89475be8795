// Functions of a file given by name: @FILESIZE, @FULLPATH$ and @SHORTPATH$.
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "os/open_mode.h"
#include "sys/file_system.h"
#include "sys/random_file.h"

namespace kv {

namespace {

constexpr int kFileNotFound = 209;

// The size in bytes, opening the file as OPENBIN does (with the open mode, but never
// creating it); warning 209 and -1 when it cannot be opened.
void FileSizeFunction(Runtime& rt) {
  const KString name = ReadText(rt, ')', kRawString);
  sys::RandomFile file;
  int64_t size = -1;
  if (file.open(name.c_str(), sys::OpenMode::Existing, AccessOfMode(rt.fileOpenMode), ShareOfMode(rt.fileOpenMode)))
    size = file.size();
  file.close();
  if (size < 0) Warning(rt, kFileNotFound, name.view());
  Results& r = rt.result;
  r.integer = r.integer2 = size < 0 ? -1 : size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
  r.real = r.integer;
  r.setIntegerText(rt.format, r.integer);
  r.type = Type::Long;
}

using PathForm = bool (*)(const char* name, KString& out);

// The system's form of the name, empty when it has none.
void ReturnPath(Runtime& rt, PathForm form) {
  const KString name = ReadText(rt, ')', kString);
  Results& r = rt.result;
  KString& text = r.textForWrite();
  if (!form(name.c_str(), text)) text.clear();
  r.type = Type::String;
}

void FullPathFunction(Runtime& rt) { ReturnPath(rt, sys::FullPath); }
void ShortPathFunction(Runtime& rt) { ReturnPath(rt, sys::ShortPath); }


const FunctionEntry kPathFunctions[] = {
    {Code(Fn::kFILESIZE), FileSizeFunction},
    {Code(Fn::kFULLPATH_S), FullPathFunction},
    {Code(Fn::kSHORTPATH_S), ShortPathFunction},
};

}  // namespace

void RegisterPathFunctions(FunctionTable& table) { table.add(kPathFunctions); }

}  // namespace kv
