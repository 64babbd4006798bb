/*
 * Turns a stored INI text into a URL, empty unless the check passes.
 */
#include "settings/web_addresses.h"

#include "settings/ini_settings.h"

namespace tagvale {

QUrl ReadWebAddress(const QString& iniPath, const char* key) {
  const QString text =
      OpenIniSettings(iniPath)->value(QStringLiteral("Addresses/") + QLatin1String(key)).toString();
  // Strict parsing leaves a malformed text invalid instead of repairing it, so IsWebAddress
  // rejects it.
  const QUrl url(text, QUrl::StrictMode);
  return IsWebAddress(url) ? url : QUrl();
}

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace tagvale
