// ODBCEXECUTE: one SQL statement on the open connection.
#pragma once

namespace kv {
struct Runtime;
}

namespace kv::db {

void OdbcExecuteStatement(Runtime& rt);

}  // namespace kv::db
