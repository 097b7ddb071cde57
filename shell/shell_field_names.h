// The names of the shell's fields that programs read besides scenario files (`shell NAME`), spelled
// once: the shell's field table (shell_fields.cpp) binds them, the scenario runner's paths and the
// monkey read them.
#pragma once

namespace latchkey::shellfields {

inline constexpr const char* kChosenLevel = "LEVEL_NUM";  // the level chosen on the level select

}  // namespace latchkey::shellfields
