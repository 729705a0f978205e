// Dulled look of a control that is not available: its colours drained toward their own
// brightness by `grey` (0 keeps them, 1 leaves grey), then washed toward `wash_colour` by
// `wash` (times that colour's alpha). The control's own alpha is kept, so its outline stays.
uniform float grey;
uniform float wash;
uniform vec4 wash_colour;

void main() {
    vec4 base = pt_texel(u_texture, v_uv) * v_color;
    float luma = dot(base.rgb, vec3(0.299, 0.587, 0.114));
    vec3 drained = mix(base.rgb, vec3(luma), clamp(grey, 0.0, 1.0));
    vec3 washed = mix(drained, wash_colour.rgb, clamp(wash * wash_colour.a, 0.0, 1.0));
    frag_color = vec4(washed, base.a);
}
