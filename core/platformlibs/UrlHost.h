#pragma once

#include <string>
#include <string_view>

// The host of a URL as written ("quorinapp://safepay/?x" gives "safepay"): between "//" after
// the scheme and the next "/", "?" or "#", without user information or port. Empty when the URL
// has no "//" part.
std::string urlHost(std::string_view url);
