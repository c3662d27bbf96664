#pragma once

#include <QString>

// The maker's web address and the user manual's: build-time defaults, overridable by the
// environment variables CORVANE_SITE_URL and CORVANE_MANUAL_URL. A manual address that is a
// local file which is not there (the program runs from its build folder, not installed)
// falls back to the copy of the manual beside the program.
QString site_url();
QString manual_url();

// The about box's description, shown behind the version line.
QString about_text(const QString& site);
