#pragma once

#include <optional>
#include <string>

namespace fort {

// Every base address of the game server ends in this path.
constexpr const char* kServerPath = "/vellumserv8/";
// Where the client looks when nothing else was set: a server on this machine.
constexpr const char* kDefaultServerAddress = "http://127.0.0.1:8080/vellumserv8/";
// The setting in the writable folder: its first line is the base address.
constexpr const char* kServerAddressFileName = "server.txt";

// An http or https address with a host, ending in kServerPath, without
// spaces, control bytes, a query or a fragment. Otherwise false, with the
// reason (which never repeats the address).
bool isServerAddress(const std::string& address, std::string* reason);

// The base address from the setting file when it holds a valid one, else the
// default; a refused setting is logged.
std::string readServerAddressSetting();

// The host's command-line option "--server ADDRESS" or "--server=ADDRESS",
// when given (the last one wins); validity is for setBaseAddress to judge.
std::optional<std::string> serverAddressOption(int argc, const char* const* argv);

}  // namespace fort
