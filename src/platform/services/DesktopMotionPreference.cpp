/*
 * Reports whether the GNOME interface setting for animations is off; a desktop without that
 * setting counts as not asking.
 */
#include "platform/services/DesktopMotionPreference.h"

#include <gio/gio.h>

namespace rt {

bool DesktopAsksForReducedMotion() {
    constexpr const char* schemaId = "org.gnome.desktop.interface";
    constexpr const char* key = "enable-animations";
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return false;
    // Looked up first because g_settings_new aborts the program when the schema is not installed,
    // as does reading a key it lacks.
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (schema == nullptr) return false;
    const bool hasKey = g_settings_schema_has_key(schema, key);
    g_settings_schema_unref(schema);
    if (!hasKey) return false;
    GSettings* settings = g_settings_new(schemaId);
    const bool animations = g_settings_get_boolean(settings, key);
    g_object_unref(settings);
    return !animations;
}

}  // namespace rt
