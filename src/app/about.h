#pragma once

#include <QString>

// The maker's web address: a build-time default, overridable by the environment variable
// CORVANE_SITE_URL.
QString site_url();

// The about box's description, shown behind the version line.
QString about_text(const QString& site);
