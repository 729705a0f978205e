// Mask shader of the figure: the drawn sprite shows only where at least one of its masks is
// opaque. Each mask slot maps the fragment's canvas position into the mask sprite's own space,
// then into the mask's texture, then into the atlas that holds it. Masking off (0 slots) draws
// exactly what a sprite with no material draws.
uniform sampler2D mask_atlas;
uniform float mask_enabled;
uniform vec4 atlas_rects[14];
uniform vec2 inv_xs[14];
uniform vec2 inv_ys[14];
uniform vec2 inv_os[14];
uniform vec2 mask_tls[14];
uniform vec2 mask_sizes[14];
#pragma elements atlas_rects: atlas_rect atlas_rect1 atlas_rect2 atlas_rect3 atlas_rect4 atlas_rect5 atlas_rect6 atlas_rect7 atlas_rect8 atlas_rect9 atlas_rect10 atlas_rect11 atlas_rect12 atlas_rect13
#pragma elements inv_xs: inv_x inv_x1 inv_x2 inv_x3 inv_x4 inv_x5 inv_x6 inv_x7 inv_x8 inv_x9 inv_x10 inv_x11 inv_x12 inv_x13
#pragma elements inv_ys: inv_y inv_y1 inv_y2 inv_y3 inv_y4 inv_y5 inv_y6 inv_y7 inv_y8 inv_y9 inv_y10 inv_y11 inv_y12 inv_y13
#pragma elements inv_os: inv_o inv_o1 inv_o2 inv_o3 inv_o4 inv_o5 inv_o6 inv_o7 inv_o8 inv_o9 inv_o10 inv_o11 inv_o12 inv_o13
#pragma elements mask_tls: mask_tl mask_tl1 mask_tl2 mask_tl3 mask_tl4 mask_tl5 mask_tl6 mask_tl7 mask_tl8 mask_tl9 mask_tl10 mask_tl11 mask_tl12 mask_tl13
#pragma elements mask_sizes: mask_size mask_size1 mask_size2 mask_size3 mask_size4 mask_size5 mask_size6 mask_size7 mask_size8 mask_size9 mask_size10 mask_size11 mask_size12 mask_size13

void main() {
    vec4 base = pt_texel(u_texture, v_uv) * v_color;
    int count = int(mask_enabled + 0.5);
    if (count <= 0) {
        frag_color = base;
        return;
    }
    float cover = 0.0;
    for (int k = 0; k < 14; ++k) {
        if (k >= count) break;
        vec2 local = inv_xs[k] * v_canvas_pos.x + inv_ys[k] * v_canvas_pos.y + inv_os[k];
        vec2 uv = (local - mask_tls[k]) / mask_sizes[k];
        if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) continue;
        // Level 0 only: the slots branch per fragment, so mip selection would be undefined.
        vec2 at = atlas_rects[k].xy + uv * atlas_rects[k].zw;
        cover = max(cover, textureLod(mask_atlas, at, 0.0).a);
    }
    // Partial mask opacity fades the pixel, which keeps the eye white's soft edge.
    frag_color = vec4(base.rgb, base.a * cover);
}
