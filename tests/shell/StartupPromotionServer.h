#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/media/HttpClient.h"
#include "engine/media/Image.h"
#include "phone/OrvoAdManager.h"
#include "tests/engine_media/HttpTestServer.h"

// The maker's information endpoint on loopback: it answers the JSON a test sets and serves a small
// picture for every image URL, so the cross-promotion lists fill and their images are cached for real.
class StartupPromotionServer {
  public:
    explicit StartupPromotionServer(const std::filesystem::path& scratch) : m_png(pictureBytes(scratch)) {}

    std::string image(const std::string& name) const { return m_server.url("/img/" + name); }

    // One ad, banner or notice entry of the response.
    std::string promotion(const std::string& package, const std::string& picture) const {
        return R"({"imageurl":")" + image(picture) + R"(","iosurl":"https://apps.example.com/)" + package +
               R"(","iosurlschemes":")" + package + R"("})";
    }

    // The information request answered with body, and every image it names downloaded.
    void fill(const std::string& body) {
        {
            std::lock_guard lock(m_mutex);
            m_body = body;
        }
        OrvoAdManager::getInstance()->setInfoUrl(m_server.base());
        OrvoAdManager::getInstance()->requestInfo();
        settle();
    }

    static void settle() {
        auto& client = engine::HttpClient::getInstance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (client.hasPending() && std::chrono::steady_clock::now() < deadline) {
            client.waitForResult(std::chrono::milliseconds(50));
            client.drain();
        }
    }

  private:
    static std::string pictureBytes(const std::filesystem::path& scratch) {
        engine::RgbaImage picture{240, 100, {}};
        picture.pixels.resize(240 * 100 * 4);
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            picture.pixels[i] = 40;
            picture.pixels[i + 1] = 160;
            picture.pixels[i + 2] = 220;
            picture.pixels[i + 3] = 255;
        }
        // A folder of its own: fixtures build this server before their SetUp makes the data directory, so
        // `scratch` may still be empty, and tests running side by side must not share the file.
        std::string folder = ((scratch.empty() ? std::filesystem::temp_directory_path() : scratch) /
                              "quillmoor-promotion-XXXXXX")
                                 .string();
        if (::mkdtemp(folder.data()) == nullptr) return {};
        const std::filesystem::path file = std::filesystem::path(folder) / "promotion.png";
        engine::Image::saveFile(picture, file.string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::filesystem::remove_all(folder);
        return bytes.str();
    }

    std::string m_png;
    std::mutex m_mutex;
    std::string m_body;
    HttpTestServer m_server{[this](httplib::Server& server, HttpTestServer&) {
        server.Get("/quillmoor/info.php", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            response.set_content(m_body, "application/json");
        });
        server.Get(R"(/img/([^/]*))", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_png, "image/png");
        });
    }};
};
