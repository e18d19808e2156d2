// The error report document "ReportedIssue.xml" and the hash that names a report.
#pragma once

#include <string>
#include <string_view>

namespace Quillon {

// What a report says about the application and the engine it runs on.
struct ErrorReportFacts {
  std::string buildNumber;        // the application's version text
  std::string productName;        // the application's product name
  std::string platformName;       // the engine's name of the running platform
  std::string engineProductName;  // names the engine's two entries ("<name>.Version", "<name>.Genuine")
  std::string engineVersion;
  bool engineGenuine = true;  // the installed build is unaltered
  std::string localeName;

  // The running application: the platform from the device facts, the locale current now.
  static ErrorReportFacts Current();
  // Sets the application's and engine's texts that the running process reports (the client sets them at
  // start-up; until then they are empty, with the engine named "Engine").
  static void SetApplication(std::string buildNumber, std::string productName);
  static void SetEngine(std::string engineProductName, std::string engineVersion, bool genuine);
};

// SHA-1 of the message's bytes followed directly by the stack trace's, as 40 upper-case hexadecimal digits.
std::string ErrorReportHash(std::string_view message, std::string_view stackTrace);

// The UTF-8 document, one element per line, each line ended by a line feed; element texts escaped.
std::string BuildErrorReport(std::string_view message, std::string_view stackTrace,
                             const ErrorReportFacts& facts);

}  // namespace Quillon
