#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kgl::test {

// A running exchange-sandbox on 127.0.0.1 and a free port, stopped when this object goes.
class SandboxProcess {
public:
    SandboxProcess(const std::string& program, const std::vector<std::string>& options);
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    // 0 when the sandbox did not report its port in time.
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kargolek/"; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};

}  // namespace kgl::test
