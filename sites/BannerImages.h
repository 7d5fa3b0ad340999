#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The home page's banner pictures from the rows of QN_APP_TOP_IMG: the gateway host followed by
// each row's "img_path", in the rows' order; a row without a path is passed over.
namespace BannerImages {

std::vector<std::string> urls(const nlohmann::json& rows);

}  // namespace BannerImages
