// The config tables in the running client: the shell's preload and the UI framework's change of language
// load every table through ConfigFactory, and the UI framework's card-name look-up reads the Card table.
#pragma once

namespace client {

// Before the root component is created.
void InstallConfigTables();

}  // namespace client
