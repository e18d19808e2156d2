/*
 * Writes the shipped file, then refreshes, then resets the mode; refreshing first would read the
 * old text.
 */
#include "framework/testing/framework_fixture.h"

#include "framework/settings/application_mode.h"
#include "framework/settings/vars.h"

namespace Quillon {

void FrameworkFixture::UseClientConfig(std::string_view text) {
  m_folder.Write("shipped/client.config", text);
  Vars::RefreshVars();
  ResetApplicationModeForTests();
}

}  // namespace Quillon
