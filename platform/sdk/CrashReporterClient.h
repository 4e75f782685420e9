#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Kavenor {

// The crash-reporting client the device path sets up: its configuration (submission address, report
// folder, switches), the attributes of every report, and the reports and breadcrumbs it was given. It
// keeps them here and never uploads anything.
class CrashReporterClient {
public:
    struct Configuration {
        std::string submissionUrl;
        std::string databasePath;
        bool reportingEnabled = true;
        bool breadcrumbsEnabled = true;
    };

    CrashReporterClient(Configuration configuration, std::map<std::string, std::string> attributes)
        : _configuration(std::move(configuration)), _attributes(std::move(attributes)) {}

    const Configuration& _pConfiguration() const { return _configuration; }
    const std::map<std::string, std::string>& _pAttributes() const { return _attributes; }

    void Send(const std::string& report) {
        const std::scoped_lock lock(_mutex);
        _reports.push_back(report);
    }
    void AddBreadcrumb(const std::string& message) {
        const std::scoped_lock lock(_mutex);
        _breadcrumbs.push_back(message);
    }
    std::vector<std::string> _pReports() const {
        const std::scoped_lock lock(_mutex);
        return _reports;
    }
    std::vector<std::string> _pBreadcrumbs() const {
        const std::scoped_lock lock(_mutex);
        return _breadcrumbs;
    }

private:
    Configuration _configuration;
    std::map<std::string, std::string> _attributes;
    mutable std::mutex _mutex;
    std::vector<std::string> _reports;
    std::vector<std::string> _breadcrumbs;
};

}  // namespace Kavenor
