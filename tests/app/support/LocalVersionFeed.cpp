#include "VersionFeed.h"

namespace {

// Every window a test builds checks for a new version when it is shown. Until a test points
// the feed at a server of its own, that request goes to a closed port of this machine, never
// to the maker's site.
struct LocalVersionFeed
{
    LocalVersionFeed() { VersionFeed::setAddress("http://127.0.0.1:9/program_versions.xml"); }
};

const LocalVersionFeed localVersionFeed;

} // namespace
