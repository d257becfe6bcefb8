/*
 * Hosts LV2 plugins through lilv to process audio in place. Create looks a plugin up in a loaded
 * world, turns away what it cannot serve, settles each control port's value and wires it to the
 * object's own storage. The audio ports stay unwired until ConnectInPlace, which also activates
 * the instance, so that call has to come before the first Run.
 */
#include "synth/Lv2Plugin.h"

#include <lilv/lilv.h>

#include <cmath>
#include <cstring>

namespace tonewell {
namespace {

// A node that frees itself.
struct Node {
  Node(LilvWorld* world, const char* uri) : node(lilv_new_uri(world, uri)) {}
  ~Node() { lilv_node_free(node); }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  LilvNode* node;
};

}  // namespace

Lv2World::Lv2World() : world_(lilv_world_new()) { lilv_world_load_all(world_); }

Lv2World::~Lv2World() { lilv_world_free(world_); }

std::unique_ptr<Lv2Plugin> Lv2Plugin::Create(const Lv2World& lv2, const char* uri,
                                             double sampleRate, std::span<const PortValue> values) {
  LilvWorld* world = lv2.world();
  const Node pluginUri(world, uri);
  const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world),
                                                     pluginUri.node);
  if (plugin == nullptr) return nullptr;
  // ConnectInPlace puts a channel's input and output on one buffer, which a plugin with this
  // feature does not support.
  const Node inPlaceBroken(world, LILV_NS_LV2 "inPlaceBroken");
  if (lilv_plugin_has_feature(plugin, inPlaceBroken.node)) return nullptr;
  // The instance is made with an empty feature list, so a plugin that requires even one is
  // refused. The collection is the caller's to free, hence before the return.
  LilvNodes* required = lilv_plugin_get_required_features(plugin);
  const bool needsFeatures = lilv_nodes_size(required) != 0;
  lilv_nodes_free(required);
  if (needsFeatures) return nullptr;

  std::unique_ptr<Lv2Plugin> made(new Lv2Plugin);
  const std::uint32_t ports = lilv_plugin_get_num_ports(plugin);
  // Sized once: the instance keeps pointers to these slots, so the vector must not be resized
  // afterwards.
  made->controls_.assign(ports, 0.0f);
  std::vector<float> defaults(ports), minimums(ports);
  lilv_plugin_get_port_ranges_float(plugin, minimums.data(), nullptr, defaults.data());
  const Node audio(world, LILV_URI_AUDIO_PORT), control(world, LILV_URI_CONTROL_PORT),
      input(world, LILV_URI_INPUT_PORT), optional(world, LILV_NS_LV2 "connectionOptional");
  for (std::uint32_t i = 0; i < ports; ++i) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
    const bool isInput = lilv_port_is_a(plugin, port, input.node);
    if (lilv_port_is_a(plugin, port, audio.node)) {
      (isInput ? made->audioInputs_ : made->audioOutputs_).push_back(i);
    } else if (lilv_port_is_a(plugin, port, control.node)) {
      // lilv gives NaN where a port states no such value. With no default and a minimum of 20 the
      // slot starts at 20, with neither at 0.
      float value = std::isnan(defaults[i]) ? (std::isnan(minimums[i]) ? 0.0f : minimums[i])
                                            : defaults[i];
      const char* symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
      for (const PortValue& v : values) {
        // The last of several entries with one symbol wins; a symbol that matches no control input
        // is ignored.
        if (isInput && std::strcmp(v.symbol, symbol) == 0) value = v.value;
      }
      made->controls_[i] = value;
    } else if (!lilv_port_has_property(plugin, port, optional.node)) {
      return nullptr;  // an event or CV port that Tonewell would have to feed
    }
  }
  const std::size_t channels = made->audioInputs_.size();
  if (channels < 1 || channels > 2 || made->audioOutputs_.size() != channels) return nullptr;

  const LV2_Feature* const noFeatures[] = {nullptr};
  made->instance_ = lilv_plugin_instantiate(plugin, sampleRate, noFeatures);
  if (made->instance_ == nullptr) return nullptr;
  for (std::uint32_t i = 0; i < ports; ++i) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
    if (lilv_port_is_a(plugin, port, control.node)) {
      lilv_instance_connect_port(made->instance_, i, &made->controls_[i]);
    }
  }
  return made;
}

Lv2Plugin::~Lv2Plugin() {
  if (instance_ == nullptr) return;
  // LV2 pairs deactivate with an earlier activate, which an instance never connected has not had.
  if (active_) lilv_instance_deactivate(instance_);
  lilv_instance_free(instance_);
}

void Lv2Plugin::ConnectInPlace(std::span<float* const> channels) {
  for (std::size_t c = 0; c < audioInputs_.size() && c < channels.size(); ++c) {
    lilv_instance_connect_port(instance_, audioInputs_[c], channels[c]);
    lilv_instance_connect_port(instance_, audioOutputs_[c], channels[c]);
  }
  // Activated at the first call only; later calls just move the audio ports to other buffers.
  if (!active_) lilv_instance_activate(instance_);
  active_ = true;
}

void Lv2Plugin::Run(std::uint32_t frames) const { lilv_instance_run(instance_, frames); }

}  // namespace tonewell
