#pragma once

#include <stdexcept>
#include <string>

// A failure of the stand-in host that ends it with a message (exit status 2
// when it happens while starting: bad arguments, no database, no module).
class HostError : public std::runtime_error
{
public:
    explicit HostError(const std::string &message) : std::runtime_error(message) {}
};
