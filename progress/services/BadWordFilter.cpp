/*
 * Keeps one pointer to the installed filter, which is not owned and is null until Install.
 */
#include "progress/services/BadWordFilter.h"

namespace {

BadWordFilter::IFilter*& Installed() {
    static BadWordFilter::IFilter* filter = nullptr;
    return filter;
}

}  // namespace

BadWordFilter::IFilter* BadWordFilter::Current() { return Installed(); }

void BadWordFilter::Install(IFilter* filter) { Installed() = filter; }
