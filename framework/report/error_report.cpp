/*
 * Produces the text of an error report and the hash that identifies it. Application and engine
 * details sit in process-wide state behind a mutex; the setters fill it and Current copies it,
 * together with the platform and locale, into a plain value. The report builder works from that
 * value and its arguments alone, so it takes no lock. Setters have to run before Current for their
 * values to appear in a report.
 */
#include "framework/report/error_report.h"

#include <algorithm>
#include <mutex>

#include "engine/device.h"
#include "framework/crypto/crypto_utils.h"
#include "framework/data/xml_escape.h"
#include "framework/l10n/localization.h"

namespace Quillon {

namespace {

// The mutex guards the other fields; each access here goes through a lock on it.
struct ProcessFacts {
  std::mutex sync;
  std::string buildNumber;
  std::string productName;
  std::string engineProductName = "Engine";
  std::string engineVersion;
  bool engineGenuine = true;
};

ProcessFacts& Process() {
  static ProcessFacts facts;
  return facts;
}

// The switch has no default, so compilers can warn about an unlisted platform, which at run time
// yields "Unknown".
std::string PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::OSXEditor:
      return "OSXEditor";
    case engine::RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case engine::RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case engine::RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case engine::RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
  }
  return "Unknown";
}

std::string NameValuePair(std::string_view name, std::string_view value) {
  return "\t\t<NameValuePair><Name>" + EscapeXmlText(name) + "</Name><Value>" + EscapeXmlText(value) +
         "</Value></NameValuePair>\n";
}

}  // namespace

ErrorReportFacts ErrorReportFacts::Current() {
  ProcessFacts& process = Process();
  // Held until return, so also during the device and locale calls. Code they reach must not call
  // Current or the setters on this thread, as a std::mutex cannot be locked twice.
  std::lock_guard lock(process.sync);
  ErrorReportFacts facts;
  facts.buildNumber = process.buildNumber;
  facts.productName = process.productName;
  facts.platformName = PlatformName(engine::Device::Facts().platform);
  facts.engineProductName = process.engineProductName;
  facts.engineVersion = process.engineVersion;
  facts.engineGenuine = process.engineGenuine;
  facts.localeName = Localization::GetLocaleName();
  return facts;
}

// Both texts change under one lock, so Current never pairs a new build number with an old product
// name.
void ErrorReportFacts::SetApplication(std::string buildNumber, std::string productName) {
  ProcessFacts& process = Process();
  std::lock_guard lock(process.sync);
  process.buildNumber = std::move(buildNumber);
  process.productName = std::move(productName);
}

void ErrorReportFacts::SetEngine(std::string engineProductName, std::string engineVersion, bool genuine) {
  ProcessFacts& process = Process();
  std::lock_guard lock(process.sync);
  process.engineProductName = std::move(engineProductName);
  process.engineVersion = std::move(engineVersion);
  process.engineGenuine = genuine;
}

// With no separator between the parts, "ab" with "c" hashes the same as "a" with "bc".
std::string ErrorReportHash(std::string_view message, std::string_view stackTrace) {
  std::string text;
  text.reserve(message.size() + stackTrace.size());
  text.append(message).append(stackTrace);
  std::string hash = CryptoUtils::SHA1Encrypt(text);
  // Shifts only a to f, for example 'b' to 'B'; digits and upper-case letters pass unchanged.
  std::transform(hash.begin(), hash.end(), hash.begin(),
                 [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
  return hash;
}

std::string BuildErrorReport(std::string_view message, std::string_view stackTrace,
                             const ErrorReportFacts& facts) {
  std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ReportedIssue>\n";
  document += "\t<Summary>" + EscapeXmlText(message) + "</Summary>\n";
  document += "\t<Assertion>" + EscapeXmlText(stackTrace) + "</Assertion>\n";
  // Hashes the raw texts, not the escaped ones above, so it can be compared with a hash taken
  // outside the document.
  document += "\t<HashBlock>" + ErrorReportHash(message, stackTrace) + "</HashBlock>\n";
  document += "\t <BuildNumber>" + EscapeXmlText(facts.buildNumber) + "</BuildNumber>\n";
  document += "\t<Module>" + EscapeXmlText(facts.productName) + "</Module>\n";
  document += "\t<EnteredBy>0</EnteredBy>\n";
  document += "\t<IssueType>Exception</IssueType>\n";
  document += "\t<ProjectId>0</ProjectId>\n";
  document += "\t<Metadata><NameValuePairs>\n";
  document += NameValuePair("Build", facts.buildNumber);
  document += NameValuePair("OS.Platform", facts.platformName);
  // The engine's name becomes part of the entry name: "Engine.Version" until SetEngine changes it.
  document += NameValuePair(facts.engineProductName + ".Version", facts.engineVersion);
  document += NameValuePair(facts.engineProductName + ".Genuine", facts.engineGenuine ? "True" : "False");
  document += NameValuePair("Locale", facts.localeName);
  document += "\t</NameValuePairs></Metadata>\n";
  document += "</ReportedIssue>\n";
  return document;
}

}  // namespace Quillon
